#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/effects/effect_type.h"

#include <optional>
#include <vector>

namespace greyfen {

/// The HUD's list of the timed effects on the character. So far it keeps which effects run and for how long
/// each was started; their countdown, visuals and consequences come with the needs.
class MyEffectPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<MyEffectPanel>&) {}

    /// The panel of the game scene, or nullptr.
    static MyEffectPanel* Instance() { return instance_.Get(); }

    struct ActiveEffect {
        EffectType type = EffectType::Vigour;
        float duration = 0;  ///< seconds given when it (last) started
    };

    /// Starts the effect of that type for duration seconds, or starts it again when it runs.
    void AddEffectByEffectType(EffectType effectType, float duration);
    /// The running effects, each at most once, in the order they started.
    const std::vector<ActiveEffect>& ActiveEffects() const { return active_; }
    std::optional<ActiveEffect> Find(EffectType effectType) const;

protected:
    /// A second panel removes its own object.
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<ActiveEffect> active_;
    static inline engine::Ref<MyEffectPanel> instance_;
};

}  // namespace greyfen
