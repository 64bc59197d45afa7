/*
 * Runs one slot of the perk window, which isActiveSlot makes either a list slot whose learned perk
 * can be dragged out or an active slot that receives it. OnBeginDrag sends the slot through
 * GlobalEvents, each listening slot remembers it in draggedSlot, and the one that gets OnDrop
 * hands it to DropFrom. Drops and clears end in AnnounceActivePerks, which tells the rest of the
 * game. Meanwhile a half-second routine sets the colours and dragAndDrop, and FixedUpdate uses
 * that flag and the last pointer position to carry the icon. Lift stores the icon's resting layout
 * when it goes up and restores it when it comes down.
 */
#include "player/perks/perk_slot.h"

#include "core/events/global_events.h"
#include "core/popups/messenger.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "player/perks/perk.h"
#include "player/perks/perks_tab.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr float kLearnedAlpha = 0.9f;

engine::Color WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

}  // namespace

void PerkSlot::Describe(engine::Schema<PerkSlot>& schema) {
    schema.Optional("mustOpenColor", &PerkSlot::mustOpenColor);
    schema.Optional("disableColor", &PerkSlot::disableColor);
    schema.Optional("OpenedColor", &PerkSlot::OpenedColor);
    schema.Optional("perk", &PerkSlot::perk);
    schema.Optional("perkPrefab", &PerkSlot::perkPrefab);
    schema.Optional("uiMask", &PerkSlot::uiMask);
    schema.Optional("perkImage", &PerkSlot::perkImage);
    schema.Optional("frame", &PerkSlot::frame);
    schema.Optional("canTake", &PerkSlot::canTake);
    schema.Optional("isActiveSlot", &PerkSlot::isActiveSlot);
    schema.Optional("actionMod", &PerkSlot::actionMod);
    schema.Action("ClearPerk", &PerkSlot::ClearPerk);
    schema.Action("ShowPerkMessage", &PerkSlot::ShowPerkMessage);
    schema.Action("CheckRequired", &PerkSlot::CheckRequired);
    schema.Action("LoadPerk", &PerkSlot::LoadPerk);
    schema.Action("touchMethod", &PerkSlot::touchMethod);
}

void PerkSlot::Inject(engine::Container& container) { Init(container.TryResolve<PlayerStats>()); }

// May run again with another stat block; listening_ keeps the drag handler subscribed once and
// tells OnDestroy whether there is anything to remove.
void PerkSlot::Init(PlayerStats* playerStats) {
    playerStats_ = playerStats;
    if (!listening_) {
        GlobalEvents::OnPerkSlotDragged.Add(this, &PerkSlot::SetDraggedPerkSlot);
        listening_ = true;
    }
}

void PerkSlot::OnDestroy() {
    if (listening_) GlobalEvents::OnPerkSlotDragged.Remove(this, &PerkSlot::SetDraggedPerkSlot);
    listening_ = false;
}

PlayerStats* PerkSlot::Stats() const {
    if (PlayerStats* stats = playerStats_.Get()) return stats;
    return PlayerStats::Instance();
}

// For an active slot isOpen is ignored, since its perk arrives by drop or loading. A list slot
// creates its perk from the prefab when it has none, so a second call reuses the first one.
void PerkSlot::Init(bool isOpen) {
    if (!isActiveSlot) {
        if (!perk && !perkPrefab.empty()) {
            engine::SceneObject& made = engine::Instantiate(perkPrefab, Owner());
            perk = made.GetComponent<Perk>();
        }
        // Tested again because the prefab may hold no Perk.
        if (perk) perk->isOpen = isOpen;
    }
    LoadSprite();
}

void PerkSlot::Tint(const engine::Color& colour) {
    if (perkImage) perkImage->SetColor(colour);
    if (auto* background = Owner().GetComponent<engine::UiImage>()) background->SetColor(colour);
}

void PerkSlot::LoadSprite() {
    if (!perk) {
        if (perkImage) perkImage->SetSprite(uiMask);
        Tint(disableColor);
        return;
    }
    perk->LoadSprite();
    if (perkImage) perkImage->SetSprite(perk->Icon);
    // The base colour, which remains for an unlearned perk and for a learned one in a list slot
    // without an OpenedColor.
    Tint(disableColor);
    if (perk->isOpen) {
        if (isActiveSlot) {
            Tint(perk->perkColor);
        } else if (OpenedColor) {
            Tint(OpenedColor->GetColor());
        }
    }
}

void PerkSlot::ClearPerk() {
    if (!perk) return;
    // Emptied first, so that LoadSprite takes its branch for an empty slot and the announcement no
    // longer finds the perk here.
    perk.Reset();
    LoadSprite();
    AnnounceActivePerks();
    SoundManager::PlaySoundNotSync("Message3");
}

void PerkSlot::ShowPerkMessage() {
    if (!perk) return;
    // The card offers learning by the requirements as they are now, not as the last refresh found them.
    perk->CheckRequired();
    if (!perk->sprite) perk->LoadSprite();  // a perk that no stored record has named was never loaded
    if (Messenger* messenger = Messenger::Instance()) messenger->ShowPerkMessage(*perk);
}

void PerkSlot::touchMethod(bool t) { touch = t; }

void PerkSlot::SetDraggedPerkSlot(PerkSlot* slot) { draggedSlot = slot; }

// Sets the look of an available perk first and then overrides it, so the order of the blocks
// matters: unmet requirements grey the icon and stop its pointer hits, and a perk that is already
// active gets the frame as well.
void PerkSlot::CheckRequired() {
    if (!perk || !perkImage) return;
    perkImage->SetRaycastTarget(true);
    perkImage->SetColor(isActiveSlot ? perk->perkColor : (OpenedColor ? OpenedColor->GetColor() : perk->perkColor));
    if (frame) frame->SetActive(false);
    const PlayerStats* stats = Stats();
    perk->CheckRequired();
    if (!perk->isMustOpen) {
        perkImage->SetRaycastTarget(false);
        perkImage->SetColor(disableColor);
    }
    if (stats && stats->CheckPerk(perk->namekey)) {
        if (frame) frame->SetActive(true);
        perkImage->SetRaycastTarget(false);
        perkImage->SetColor(disableColor);
    }
}

void PerkSlot::LoadPerk() {
    if (isActiveSlot || !perk) return;
    const auto record = LoadResources::CurrentSessionData();
    // Without a saved record isOpen stays as it is; with one, a perk missing from the list becomes
    // unlearned.
    if (!record || !record->Perks) return;
    const auto& stored = *record->Perks;
    // The stored list has a record for every perk, learned or not: its flag decides, not its presence.
    const auto found = std::find_if(stored.begin(), stored.end(), [&](const SessionData::PerkData& data) {
        return data.PerkSlotName == perk->namekey;
    });
    perk->isOpen = found != stored.end() && found->IsOpen;
}

void PerkSlot::DropFrom(PerkSlot* dragged) {
    // Also covers a drop that no slot's drag came before, where dragged is nullptr.
    if (!isActiveSlot || !dragged || !dragged->perk) return;
    Perk& carried = *dragged->perk;
    const PlayerStats* stats = Stats();
    if (stats && stats->CheckPerk(carried.namekey)) return;  // one perk never fills two active slots
    if (!carried.isOpen) return;
    // Both slots now refer to the same Perk object, so a change to its isOpen or isMustOpen shows
    // in both, and the list slot keeps its perk.
    perk = &carried;
    carried.sprite = carried.Icon;
    LoadSprite();
    AnnounceActivePerks();
    SoundManager::PlaySoundNotSync("Message");
}

// Publishes before raising the event, because listeners such as PerkController ask for the active
// perks again as soon as it arrives. The tab above this slot is preferred to the singleton.
void PerkSlot::AnnounceActivePerks() {
    PerksTab* tab = Owner().GetComponentInParent<PerksTab>();
    if (!tab) tab = PerksTab::Singleton();
    if (tab) tab->PublishActivePerks();
    GlobalEvents::SendOnActivePerkChanged();
}

// --- The periodic refresh -----------------------------------------------------------------------------------

void PerkSlot::OnEnable() { StartRoutine(RefreshRoutine()); }

void PerkSlot::OnDisable() {
    // A slot hidden in mid-drag may get no pointer-up, so the touch is ended here and the icon
    // goes back to its place.
    touch = false;
    Lift(false);
}

engine::Routine PerkSlot::RefreshRoutine() {
    while (true) {
        // Waits first, so for the first half second the slot keeps the colours and drag state it
        // already had.
        co_await engine::Seconds(kRefreshSeconds);
        Refresh();
    }
}

void PerkSlot::Refresh() {
    if (!perk) return;
    perk->CheckRequired();
    Tint(perk->isMustOpen ? mustOpenColor : disableColor);
    // Withdrawn on each refresh and given back to a learned perk below; nothing runs in between,
    // so a drag is not interrupted.
    dragAndDrop = false;
    if (perk->isOpen) {
        const engine::Color learned =
            isActiveSlot ? perk->perkColor : (OpenedColor ? OpenedColor->GetColor() : perk->perkColor);
        Tint(WithAlpha(learned, kLearnedAlpha));
        dragAndDrop = true;
    }
}

// --- The icon under the finger ------------------------------------------------------------------------------

void PerkSlot::FixedUpdate() {
    if (dragAndDrop) PlaceIcon();
}

void PerkSlot::PlaceIcon() {
    if (!perkImage) return;
    const bool follows = touch && canTake && !isActiveSlot && perk;
    // Called on every fixed step with the wanted state; Lift returns at once when nothing changes.
    // It can also decline to lift, hence the test of lifted_ after it.
    Lift(follows);
    if (!lifted_) return;
    // Lifted, the icon hangs from a parent that spans the window; it is placed by its centre under the finger.
    auto* rect = perkImage->Owner().GetComponent<engine::UiRect>();
    const engine::SceneObject* parent = perkImage->Owner().Parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !parentRect) return;
    // Turns the pointer's position into the parent's own units: pointer x 500, parent edge 100 and
    // scale 2 give 200. A scale of 0 or less counts as 1, which avoids dividing by zero.
    const float scale = parentRect->Scale() > 0 ? parentRect->Scale() : 1.0f;
    rect->SetPosition((pointer_ - parentRect->Rect().min) / scale);
}

void PerkSlot::Lift(bool lifted) {
    if (lifted == lifted_ || !perkImage) return;
    engine::SceneObject& icon = perkImage->Owner();
    auto* rect = icon.GetComponent<engine::UiRect>();
    if (lifted) {
        // Drawn above every slot while carried, and not in the way of the slot it is dropped on.
        const PerksTab* tab = Owner().GetComponentInParent<PerksTab>();
        engine::SceneObject* layer = tab ? &tab->Owner() : nullptr;
        // Leaves before anything has changed, so lifted_ stays false and the next fixed step tries
        // again.
        if (!layer || !rect) return;
        // The resting layout has to be read before SetParent and the new anchors overwrite it.
        restIndex_ = icon.SiblingIndex();
        restAnchorMin_ = rect->AnchorMin();
        restAnchorMax_ = rect->AnchorMax();
        restPivot_ = rect->Pivot();
        restPosition_ = rect->Position();
        restSize_ = rect->Size();
        // The size as displayed, taken while the icon still hangs in its slot. Dividing it by the
        // layer's scale keeps the icon looking equally large: 120 shown on a layer of scale 1.5
        // becomes a size of 80.
        const glm::vec2 shown = rect->Rect().Size();
        icon.SetParent(layer, false);
        // Both anchors in one corner make the position an offset from the parent's minimum, which
        // is what PlaceIcon computes; the middle pivot puts the icon's centre there.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        const auto* layerRect = layer->GetComponent<engine::UiRect>();
        const float scale = layerRect && layerRect->Scale() > 0 ? layerRect->Scale() : 1.0f;
        rect->SetSize(shown / scale);
        perkImage->SetRaycastTarget(false);
        lifted_ = true;
        return;
    }
    // The parent comes before the index, because the index counts among that parent's children.
    icon.SetParent(&Owner(), false);
    icon.SetSiblingIndex(restIndex_);
    if (rect) {
        rect->SetAnchors(restAnchorMin_, restAnchorMax_);
        rect->SetPivot(restPivot_);
        rect->SetPosition(restPosition_);
        rect->SetSize(restSize_);
    }
    perkImage->SetRaycastTarget(true);
    lifted_ = false;
}

// --- Pointer ------------------------------------------------------------------------------------------------

void PerkSlot::OnPointerDown(const engine::PointerEvent& event) {
    // Stored before touch is set, so the icon is first placed at this press and not at the last
    // one.
    pointer_ = event.position;
    touchMethod(true);
}

void PerkSlot::OnPointerUp(const engine::PointerEvent& event) {
    pointer_ = event.position;
    touchMethod(false);
}

void PerkSlot::OnPointerClick(const engine::PointerEvent&) { ShowPerkMessage(); }

void PerkSlot::OnBeginDrag(const engine::PointerEvent& event) {
    pointer_ = event.position;
    // Set directly too, so the slot knows its own drag even if it is not subscribed to the event.
    draggedSlot = this;
    GlobalEvents::SendOnPerkSlotDragged(this);
}

void PerkSlot::OnDrag(const engine::PointerEvent& event) { pointer_ = event.position; }

void PerkSlot::OnEndDrag(const engine::PointerEvent& event) {
    pointer_ = event.position;
    // The touch ends before the icon is lowered; otherwise the next FixedUpdate would lift it
    // again.
    touchMethod(false);
    Lift(false);
}

void PerkSlot::OnDrop(const engine::PointerEvent&) { DropFrom(draggedSlot.Get()); }

}  // namespace greyfen
