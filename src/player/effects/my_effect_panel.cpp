/*
 * Switches the character's timed effects on and off, applies what they do to the boosters and the
 * bleeding damage, and keeps their remaining seconds per character in the settings store. A start
 * goes from the type to the matching elements, into the active list, through the effect's own
 * change and on to the element's countdown, which calls back here when it ends. Load runs in Start
 * and Save on disabling, both only for the panel that holds the instance slot.
 */
#include "player/effects/my_effect_panel.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "player/effects/player_effect_manager.h"
#include "player/stats/exp_boosters.h"

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

const char* TypeName(EffectType effectType) {
    // The name found here ends a stored key, so renaming a value in the table loses the times
    // saved under the old name.
    for (const auto& [value, name] : engine::EnumNames<EffectType>::values)
        if (value == effectType) return name;
    return "";
}

}  // namespace

void MyEffectPanel::Describe(engine::Schema<MyEffectPanel>& schema) {
    schema.Optional("AllEffects", &MyEffectPanel::AllEffects);
    schema.Optional("Vigour", &MyEffectPanel::Vigour);
    schema.Optional("Bleed", &MyEffectPanel::Bleed);
    schema.Optional("Sleepy", &MyEffectPanel::Sleepy);
    schema.Optional("Fire", &MyEffectPanel::Fire);
    schema.Optional("RegenUp", &MyEffectPanel::RegenUp);
    schema.Optional("playerEffectManager", &MyEffectPanel::playerEffectManager);
}

std::string MyEffectPanel::EffectKey(const std::string& characterName, EffectType effectType) {
    // The two parts are joined without a separator: a character called Hero with Bleed gives
    // HeroBleed.
    return characterName + TypeName(effectType);
}

void MyEffectPanel::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void MyEffectPanel::OnCreate() {
    // The panel of a scene that is being unloaded (the game scene loaded anew) gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
}

void MyEffectPanel::Start() {
    // A duplicate may still get its Start or OnDisable before it is gone; the slot check keeps it
    // from loading effects or writing over the stored times.
    if (instance_.Get() == this) Load();
}

void MyEffectPanel::OnDisable() {
    if (instance_.Get() == this) Save();
}

void MyEffectPanel::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

PlayerEffectManager* MyEffectPanel::Manager() {
    // Looked up on first use and again whenever the reference is empty, so a manager that appears
    // after the panel is still found.
    if (!playerEffectManager) playerEffectManager = PlayerEffectManager::Instance();
    return playerEffectManager.Get();
}

void MyEffectPanel::AddEffectByEffectType(EffectType effectType, float duration) {
    // A copy: an element that ends at once leaves the lists while they are walked.
    const std::vector<engine::Ref<EffectElement>> all = AllEffects;
    for (const engine::Ref<EffectElement>& element : all)
        if (element && element->EffectType == effectType) AddEffect(element.Get(), duration);
}

void MyEffectPanel::AddEffect(EffectElement* effectElementVisual, float duration) {
    if (!effectElementVisual) return;
    const engine::Ref<EffectElement> element(effectElementVisual);
    // An effect started again while it runs keeps its single entry; only its change and its
    // countdown begin anew.
    if (std::find(ActiveEffects.begin(), ActiveEffects.end(), element) == ActiveEffects.end())
        ActiveEffects.push_back(element);
    Activate(*effectElementVisual, duration);
}

void MyEffectPanel::Activate(EffectElement& element, float duration) {
    element.Owner().SetActive(true);
    // The effect's own change comes first, so that a countdown that ends at once also undoes it.
    OnActivated(element.EffectType);
    element.StartEffect(duration);
}

void MyEffectPanel::DeactivateEffectByEffectType(EffectType effectType) {
    const std::vector<engine::Ref<EffectElement>> all = AllEffects;
    for (const engine::Ref<EffectElement>& ref : all) {
        EffectElement* element = ref.Get();
        if (!element || element->EffectType != effectType) continue;
        // Switching the object off runs the element's OnDisable, which stops a countdown still
        // under way; left running, it would end the effect a second time.
        element->Owner().SetActive(false);
        RemoveEffect(element);
        // However it ended (its countdown or a rule), nothing is left of it to store.
        element->CurrentDuration = -1;
        element->Duration = -1;
    }
    // Runs once per call, even when no element has this type, so the effect's change is undone
    // either way.
    OnDeactivated(effectType);
}

void MyEffectPanel::RemoveEffect(EffectElement* effectElementVisual) {
    const engine::Ref<EffectElement> element(effectElementVisual);
    // Empty references go out together with the element, so destroyed elements do not pile up in
    // the list.
    std::erase_if(ActiveEffects,
                  [&](const engine::Ref<EffectElement>& active) { return active == element || !active; });
}

EffectElement* MyEffectPanel::Find(EffectType effectType) const {
    // Looks only among the effects now running, so null means that the type is not active, not
    // that it has no element.
    for (const engine::Ref<EffectElement>& element : ActiveEffects)
        if (element && element->EffectType == effectType) return element.Get();
    return nullptr;
}

void MyEffectPanel::OnActivated(EffectType effectType) {
    ExpBoosters* boosters = ExpBoosters::Instance();
    switch (effectType) {
        case EffectType::Vigour:
            if (boosters) boosters->ActivateVigourBooster();
            break;
        case EffectType::Bleed:
            // Bleeding acts through this number on the manager, 5 while the effect runs and 0
            // afterwards; without a manager the effect is still timed and shown.
            if (PlayerEffectManager* manager = Manager()) manager->BleedDamage = 5;
            break;
        case EffectType::Sleepy:
            if (boosters) boosters->ToggleVigourDebuff(true);
            break;
        // These two have no change to apply here; starting them only lists them as active and runs
        // their countdown.
        case EffectType::OnFire:
        case EffectType::RegenUp:
            break;
    }
}

void MyEffectPanel::OnDeactivated(EffectType effectType) {
    ExpBoosters* boosters = ExpBoosters::Instance();
    // The cases mirror OnActivated: a change added there needs its undoing here, or it outlasts
    // the effect.
    switch (effectType) {
        case EffectType::Vigour:
            if (boosters) boosters->DeactivateVigourBooster();
            break;
        case EffectType::Bleed:
            if (PlayerEffectManager* manager = Manager()) manager->BleedDamage = 0;
            break;
        case EffectType::Sleepy:
            if (boosters) boosters->ToggleVigourDebuff(false);
            break;
        case EffectType::OnFire:
        case EffectType::RegenUp:
            break;
    }
}

void MyEffectPanel::Save() {
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    // Without a character the keys would belong to nobody.
    if (!settings_ || !record || record->CharacterName.empty()) return;
    // Ended effects are written as well, as -1, so that they replace a time stored earlier and do
    // not come back at the next Load.
    for (const engine::Ref<EffectElement>& element : AllEffects)
        if (element)
            settings_->SetFloat(EffectKey(record->CharacterName, element->EffectType), element->CurrentDuration);
    // The panel goes with its scene, also when the game ends, after the settings were last written on quitting.
    try {
        // A failed write is logged and goes no further, because this runs while the panel is being
        // disabled.
        settings_->Save();
    } catch (const std::exception& error) {
        engine::Log::Error("the timed effects could not be stored: {}", error.what());
    }
}

void MyEffectPanel::Load() {
    // The boosters outlive the scene; only the effects loaded now may switch them on again.
    if (ExpBoosters* boosters = ExpBoosters::Instance()) {
        boosters->DeactivateVigourBooster();
        boosters->ToggleVigourDebuff(false);
    }
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    if (settings_ && record && !record->CharacterName.empty())
        for (const engine::Ref<EffectElement>& element : AllEffects) {
            if (!element) continue;
            const std::string key = EffectKey(record->CharacterName, element->EffectType);
            // A missing key leaves the element's own value, by default -1, which the loop below
            // passes over.
            if (settings_->HasKey(key)) element->CurrentDuration = settings_->GetFloat(key);
        }
    const std::vector<engine::Ref<EffectElement>> all = AllEffects;
    // Only a time above 0 starts again, and it counts as a new full duration: a stored 42 shows 41
    // at once with the fill at 41 / 42, whatever share was left when it was saved.
    for (const engine::Ref<EffectElement>& element : all)
        if (element && element->CurrentDuration > 0) AddEffect(element.Get(), element->CurrentDuration);
}

}  // namespace greyfen
