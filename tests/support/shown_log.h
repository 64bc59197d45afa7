#pragma once

#include "app/game.h"
#include "core/log/game_log.h"
#include "engine/animation/tween_system.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

namespace testing_support {

/// The HUD's game log, made from the shipped template in a scene, and the lines it shows. Posts reach it
/// while a local character stands ready (the log drops them otherwise).
class ShownLog {
public:
    ShownLog(engine::Engine& engine, engine::Scene& scene) {
        greyfen::RegisterAllComponents();
        engine.AddSystem<engine::TweenSystem>(engine);
        engine.ProjectContext().Bind(Shipped());
        log_ = engine::Instantiate("screens/hud/game_log.json", scene).GetComponent<greyfen::GameLog>();
    }
    ~ShownLog() { greyfen::GameLog::SetInstance(nullptr); }
    ShownLog(const ShownLog&) = delete;
    ShownLog& operator=(const ShownLog&) = delete;

    /// The texts of the lines shown now, in layout order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> shown;
        if (!log_) return shown;
        for (std::size_t i = 0; i < log_->Owner().ChildCount(); ++i) {
            const engine::SceneObject& line = log_->Owner().Child(i);
            if (line.ActiveInHierarchy()) shown.push_back(line.GetComponent<engine::UiText>()->Text());
        }
        return shown;
    }

private:
    /// One store of the shipped content for every test: it outlives each engine and the lines made from it.
    static engine::AssetStore& Shipped() {
        static engine::AssetStore* store = [] {
            auto* made = new engine::AssetStore(GREYFEN_CONTENT_DIR);
            engine::RegisterEngineAssets(*made);
            return made;
        }();
        return *store;
    }

    greyfen::GameLog* log_ = nullptr;
};

}  // namespace testing_support
