/*
 * Leads the player from talking to a guide to choosing a sector. `DialogueInterraction::Use`
 * checks level and connection and has `DialogueController` show the panel. As the panel is
 * enabled, `GuideDialogue` names its buttons by their order and opens those that the current
 * location's guide reaches, read from his template by `GuideNPC::AvailableFrom`. A click on a
 * button then passes its sector, charge and level to the `LocationChooseMenu`.
 */
#include "world/travel/guide.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/net/room_service.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"
#include "ui/windows/inventory_character_info.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/passage.h"
#include "world/travel/location_choose_menu.h"
#include "world/units/entity.h"

#include <fmt/format.h>
#include <algorithm>

namespace greyfen {

// Each failure ends in an empty list: no guide named, no `GuideNPC` in the template, a field that
// is no array. An exception while reading is logged and not passed on, so the panel still opens,
// with no sector unlocked by it.
std::vector<std::string> GuideNPC::AvailableFrom(const Location& location) {
    if (location.LocationGuide.empty()) return {};
    try {
        const engine::TemplateOutline outline = engine::Outline(location.LocationGuide);
        const auto* guide = outline.Find<GuideNPC>();
        // The key must match the name under which `GuideNPC::Describe` registers the field.
        const nlohmann::json* keys = guide ? guide->Field("availableLocations") : nullptr;
        if (!keys || !keys->is_array()) return {};
        std::vector<std::string> found;
        // Entries that are not strings are skipped, and the rest keep their order.
        for (const auto& key : *keys)
            if (key.is_string()) found.push_back(key.get<std::string>());
        return found;
    } catch (const std::exception& error) {
        engine::Log::Error("[GuideNPC] {}", error.what());
        return {};
    }
}

void GuideNPC::Start() {
    if (auto* body = animator.Get()) {
        body->SetEnabled(true);
        body->SetInt("IdleIndex", 2);
    }
}

void DialogueController::InstallBindings(engine::Container& context) {
    context.Bind(*this);
    // The newest controller takes over without a check for an earlier one; guides that cannot
    // resolve it from their container find it through `Instance`.
    instance_ = this;
}

void DialogueController::OnCreate() {
    instance_ = this;
    // The panel starts hidden even if the scene was authored with it showing.
    if (guideDialogue) guideDialogue->SetActive(false);
}

void DialogueController::ShowGuideDialogue() {
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->DeactivateControlCanvas();
    if (guideDialogue) guideDialogue->SetActive(true);
}

void DialogueController::HideGuideDialogue() {
    if (guideDialogue) guideDialogue->SetActive(false);
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->ActivateControlCanvas();
}

void DialogueInterraction::Inject(engine::Container& context) {
    // The body is never taken as a target, whether or not the scene's dialogue controller is at hand here.
    auto* controller = context.TryResolve<DialogueController>();
    // When the container has no controller, the one already kept is passed back in, so that `Init`
    // does not overwrite it with nullptr.
    Init(controller ? controller : dialogueController_.Get());
}

void DialogueInterraction::Init(DialogueController* dialogueController) {
    dialogueController_ = dialogueController;
    // Only the body is withdrawn. This component reports itself as targeted regardless, so the
    // guide can still be chosen for interaction.
    if (auto* body = humanoid.Get()) body->SetIsTargeted(false);
}

void DialogueInterraction::Use(Character*) {
    const PlayerStats* stats = PlayerStats::Instance();
    // Missing stats count as too low a level. Level 2 is refused and level 3 passes; as this test
    // comes first, a connected player of low level reads only the level message.
    if (!stats || stats->characterLevel < kMinLevel) {
        GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.LowLevel"));
        return;
    }
    if (travel::Connected()) {
        GameLog::RegNewLog("<color=red>" + L::Localize("DescWords.NeedToDisconnect"));
        return;
    }
    // Looked up at the moment of use, so a controller that appeared after `Inject` is found as
    // well.
    DialogueController* controller = dialogueController_ ? dialogueController_.Get() : DialogueController::Instance();
    if (controller) controller->ShowGuideDialogue();
}

void GuideLocationButton::OnEnable() {
    button = Owner().GetComponent<engine::Button>();
    // The panel is searched for from the parent upwards. Without one the menu reference stays
    // empty and `Choose` does nothing.
    guideDialogue = Owner().Parent() ? Owner().Parent()->GetComponentInParent<GuideDialogue>() : nullptr;
    locationChooseMenu = guideDialogue ? guideDialogue->locationChooseMenu : engine::Ref<LocationChooseMenu>();
    if (auto* own = button.Get()) own->OnClick.Add(this, &GuideLocationButton::Choose);
    if (auto* price = Price.Get())
        price->SetText(fmt::format("{} · {} {}", InventoryCharacterInfo::MoneyText("฿", ChargeForLocation),
                                   L::Localize("DescWords.Lvl"), LevelRequirement));
}

void GuideLocationButton::OnDisable() {
    // Pairs with the `Add` in `OnEnable`; otherwise every new showing of the panel would add one
    // more call of `Choose` per click.
    if (auto* own = button.Get()) own->OnClick.Remove(this, &GuideLocationButton::Choose);
}

void GuideLocationButton::Choose() {
    LocationChooseMenu* menu = locationChooseMenu.Get();
    if (!menu) return;
    // The three values must be in place before the menu is activated below, since it builds itself
    // from them. Neither charge nor level is tested here.
    menu->SelectedLocation = SectorName;
    menu->price = ChargeForLocation;
    menu->reqLevel = LevelRequirement;
    // Shown anew, so that it builds itself for this sector.
    menu->Owner().SetActive(false);
    menu->Owner().SetActive(true);
}

void GuideDialogue::OnEnable() {
    if (UIGlobalController* ui = UIGlobalController::Instance()) ui->ResetJoystick();
    const CurrentLocationManager* manager = CurrentLocationManager::Instance();
    const Location* current = manager ? manager->CurrentLocation.get() : nullptr;
    // Without a current location the name is empty and nothing is reachable, so no button is
    // opened or marked.
    CurrentLocationName = current ? current->namekey : std::string();
    const std::vector<std::string> reachable = current ? GuideNPC::AvailableFrom(*current) : std::vector<std::string>();
    // The list's size serves as the next index below, so it must start from zero at each showing
    // or the names would run on from the last one.
    locationsButtons.clear();
    for (GuideLocationButton* entry : Owner().GetComponentsInChildren<GuideLocationButton>(true)) {
        // The third button found becomes "Sector_2". Changing the order of the buttons in the
        // panel therefore changes which sector each one stands for.
        const std::string name = "Sector_" + std::to_string(locationsButtons.size());
        locationsButtons.emplace_back(entry);
        entry->SectorName = name;
        entry->Owner().SetName(name);
        if (auto* image = entry->Owner().GetComponent<engine::UiImage>()) image->SetEnabled(true);
        auto* own = entry->Owner().GetComponent<engine::Button>();
        // Only lifts the lock; a button outside the list is left as it stands.
        if (std::find(reachable.begin(), reachable.end(), name) != reachable.end()) {
            if (entry->blockImage) entry->blockImage->SetActive(false);
            if (own) own->SetInteractable(true);
        }
        // Runs after the test above so that it has the last word: a guide who lists his own sector
        // still leaves that button unclickable.
        if (name == CurrentLocationName) {
            if (entry->blockImage) entry->blockImage->SetActive(false);
            if (own) own->SetInteractable(false);
            if (entry->YouAreHere) entry->YouAreHere->SetActive(true);
        }
    }
}

}  // namespace greyfen
