/*
 * Carries out what the player can do with a bed, a door and a free spot. Each one looks up its
 * data container on creation when none was authored, and later hands it to the UI switchboard:
 * furniture to the adjustment panel, a free floor spot to the builder. Services obtained through
 * Instance() are tested for null, so an absent one skips its own step and the rest still runs.
 */
#include "crafting/shelter/shelter_objects.h"

#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "online/ads/ads_controller.h"
#include "player/effects/my_effect_panel.h"
#include "player/stats/player_stats.h"
#include "ui/outline/sprite_outline.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {

template <class Self>
void ShelterFurniture<Self>::SecondAction() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->OpenConstructObjectAdjustmentPanel(constuctObjectData.Get());
}

template <class Self>
void ShelterFurniture<Self>::ShowOutline(bool on) {
    // The cast holds only if Self is the class that derives from this base, as Bed does from
    // ShelterFurniture<Bed>. Self also derives from engine::Component, which gives access to the
    // owner.
    const auto& self = static_cast<const Self&>(*this);
    // A deselection that comes during teardown stops here, before any component is looked up on
    // the dying object.
    if (self.Destroying() || self.Owner().Destroying()) return;
    if (auto* outline = self.Owner().template GetComponent<SpriteOutline>()) outline->SetEnabled(on);
}

// The member bodies live in this file, so a furniture type defined in another one needs its own
// line here to link.
template class ShelterFurniture<Bed>;
template class ShelterFurniture<Door>;

namespace {

/// The object's own container when none is authored.
void TakeOwnContainer(engine::Ref<ConstructObjectDataContainer>& field, engine::SceneObject& object) {
    if (!field) field = object.GetComponent<ConstructObjectDataContainer>();
}

}  // namespace

// --- The bed ----------------------------------------------------------------------------------------------

void Bed::OnCreate() {
    TakeOwnContainer(constuctObjectData, Owner());
    ShowOutline(false);  // drawn only while selected
}

void Bed::Use(Character*) {
    // The sender is ignored, since Sleep acts on the PlayerStats instance. Calling Sleep directly
    // gives the same rest without the ad request.
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
    Sleep();
}

void Bed::Sleep() {
    SoundManager::PlaySoundNotSync("Snore");
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->DoSimpleBlackScreen(animationDuration, sleepDuration, waitTimeAfterLoad);
    if (PlayerStats* stats = PlayerStats::Instance()) {
        // Health and stamina are filled to the maxima as they stand before vigour is added below,
        // and neither waits for the black screen to end.
        if (auto* health = stats->Health()) health->SetCurrentValue(health->maxValue().Value());
        if (auto* stamina = stats->stamina.get()) stamina->SetCurrentValue(stamina->maxValue().Value());
    }
    if (MyEffectPanel* effects = MyEffectPanel::Instance())
        effects->AddEffectByEffectType(EffectType::Vigour, kVigourSeconds);
}

void Bed::Describe(engine::Schema<Bed>& schema) {
    // The bed, the door and the free spot each read interactIcon under a different key, so an icon
    // entry cannot be copied unchanged between their templates.
    schema.Optional("sleepIcon", &Bed::interactIcon);
    schema.Optional("animationDuration", &Bed::animationDuration);
    schema.Optional("waitTimeAfterLoad", &Bed::waitTimeAfterLoad);
    schema.Optional("sleepDuration", &Bed::sleepDuration);
    schema.Optional("constuctObjectData", &Bed::constuctObjectData);
}

// --- The door ---------------------------------------------------------------------------------------------

void Door::OnCreate() {
    TakeOwnContainer(constuctObjectData, Owner());
    ShowOutline(false);
}

void Door::Describe(engine::Schema<Door>& schema) {
    schema.Optional("interactiIcon", &Door::interactIcon);
    schema.Optional("constuctObjectData", &Door::constuctObjectData);
}

// --- The free spot ----------------------------------------------------------------------------------------

void EmptyConstructObject::OnCreate() { TakeOwnContainer(constructObjectData, Owner()); }

void EmptyConstructObject::Use(Character*) {
    const ConstructObjectDataContainer* spot = constructObjectData.Get();
    if (!spot) return;
    // A wall spot returns early even without a messenger, so the builder stays shut, the control
    // canvas stays active and no sound plays.
    if (spot->constructObjectType == ConstructObjectType::wall) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.Warning"),
                                       L::Localize("DescWords.WallObjectsNotAvailable"));
        return;
    }
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) {
        switchboard->OpenObjectCreator(constructObjectData.Get());
        switchboard->DeactivateControlCanvas();
    }
    SoundManager::PlaySound("BreakPicklock");
}

void EmptyConstructObject::Describe(engine::Schema<EmptyConstructObject>& schema) {
    schema.Optional("interactIcon", &EmptyConstructObject::interactIcon);
    schema.Optional("constructObjectData", &EmptyConstructObject::constructObjectData);
}

}  // namespace greyfen
