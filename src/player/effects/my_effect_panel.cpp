#include "player/effects/my_effect_panel.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace greyfen {

void MyEffectPanel::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
}

void MyEffectPanel::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void MyEffectPanel::AddEffectByEffectType(EffectType effectType, float duration) {
    auto running = std::find_if(active_.begin(), active_.end(),
                                [effectType](const ActiveEffect& effect) { return effect.type == effectType; });
    if (running != active_.end()) {
        running->duration = duration;
        return;
    }
    active_.push_back({effectType, duration});
}

std::optional<MyEffectPanel::ActiveEffect> MyEffectPanel::Find(EffectType effectType) const {
    for (const ActiveEffect& effect : active_)
        if (effect.type == effectType) return effect;
    return std::nullopt;
}

}  // namespace greyfen
