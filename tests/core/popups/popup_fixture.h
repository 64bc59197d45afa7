/*
 * Sets up an engine over the game's real content directory for popup and log tests, so a test sees
 * the authored objects and English texts. The constructor binds the asset store and the
 * localization to the project context before it runs one frame. The static helpers then read or
 * press what a test built, finding objects by path below a root it passes in.
 */
#pragma once

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "support/engine_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// An engine over the shipped content and its English texts, for the authored popups and the log.
class ShippedContentTest : public EngineTest {
protected:
    ShippedContentTest() : assets_(GREYFEN_CONTENT_DIR) {
        greyfen::RegisterAllComponents();
        engine::RegisterEngineAssets(assets_);
        texts_ = std::make_unique<engine::Localization>(assets_);
        engine_.ProjectContext().Bind(assets_);
        engine_.ProjectContext().Bind(*texts_);
        Frame();
    }

    /// The shown objects directly under a parent whose name is the given one.
    static std::vector<engine::SceneObject*> ShownChildren(const engine::SceneObject& parent, std::string_view name) {
        // Looks at direct children only. An object marked for destruction can still be listed as a
        // child, so it is filtered out here.
        std::vector<engine::SceneObject*> found;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            engine::SceneObject& child = parent.Child(i);
            if (child.Name() == name && child.ActiveInHierarchy() && !child.Destroying()) found.push_back(&child);
        }
        return found;
    }
    static const std::string& TextAt(const engine::SceneObject& root, std::string_view path) {
        const engine::SceneObject* object = root.Find(path);
        // Static because the function returns a reference. A wrong path or an object without text
        // thus fails a comparison with a readable value.
        static const std::string none = "<no such text>";
        if (!object || !object->GetComponent<engine::UiText>()) return none;
        return object->GetComponent<engine::UiText>()->Text();
    }
    // A missing object also gives false, so a negative check does not prove that the path is
    // right.
    static bool Shown(const engine::SceneObject& root, std::string_view path) {
        const engine::SceneObject* object = root.Find(path);
        return object && object->ActiveInHierarchy();
    }
    static void Click(const engine::SceneObject& root, std::string_view path) {
        const engine::SceneObject* object = root.Find(path);
        // A failed assertion leaves this helper only; the calling test runs on.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->Click();
    }

    engine::AssetStore assets_;
    std::unique_ptr<engine::Localization> texts_;
};

}  // namespace testing_support
