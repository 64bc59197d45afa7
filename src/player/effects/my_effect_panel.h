#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/effects/effect_element.h"
#include "player/effects/effect_type.h"

#include <string>
#include <vector>

namespace engine {
class Container;
class SettingsStore;
}  // namespace engine

namespace greyfen {

class PlayerEffectManager;

/// The HUD's list of the timed effects on the character (vigour, bleeding, sleepiness, burning, faster
/// regeneration). Activation shows an element and starts its countdown, deactivation hides it and undoes
/// what the effect changed. The seconds left of each are kept per character in the settings, written when
/// the panel is disabled and read when it starts. One per game scene: a second panel removes its own object.
///
/// Place it on a canvas that stays shown while windows are open, so that the countdowns keep running.
class MyEffectPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<MyEffectPanel>& schema);

    /// The panel of the game scene, or nullptr.
    static MyEffectPanel* Instance() { return instance_.Get(); }

    /// For each element of that type: adds it to the running ones when absent and starts it for duration
    /// seconds (again, when it runs).
    void AddEffectByEffectType(greyfen::EffectType effectType, float duration);
    /// The same for one given element.
    void AddEffect(EffectElement* effectElementVisual, float duration);
    /// Ends the effect of that type: hides its element, takes it out of the running ones, sets both its
    /// durations to -1 and undoes what the effect changed.
    void DeactivateEffectByEffectType(greyfen::EffectType effectType);
    /// Takes the element out of the running ones.
    void RemoveEffect(EffectElement* effectElementVisual);

    /// Stores each element's seconds left under the character's name followed by its type's name.
    void Save();
    /// Clears the experience boosters of the effects, then takes each stored value as the seconds left and
    /// starts again each effect with time left.
    void Load();

    /// The running effect of that type, or nullptr.
    EffectElement* Find(greyfen::EffectType effectType) const;
    /// The settings key of an effect of the current character.
    static std::string EffectKey(const std::string& characterName, greyfen::EffectType effectType);

    /// Authored: the five elements.
    std::vector<engine::Ref<EffectElement>> AllEffects;
    /// The running ones, each at most once, in the order they started.
    std::vector<engine::Ref<EffectElement>> ActiveEffects;
    engine::Ref<EffectElement> Vigour, Bleed, Sleepy, Fire, RegenUp;
    /// Receives the bleeding switch; when not authored, the game scene's manager.
    engine::Ref<PlayerEffectManager> playerEffectManager;

protected:
    void Inject(engine::Container& container) override;
    /// A second panel removes its own object.
    void OnCreate() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Activate(EffectElement& element, float duration);
    void OnActivated(greyfen::EffectType effectType);
    void OnDeactivated(greyfen::EffectType effectType);
    PlayerEffectManager* Manager();

    engine::SettingsStore* settings_ = nullptr;
    static inline engine::Ref<MyEffectPanel> instance_;
};

}  // namespace greyfen
