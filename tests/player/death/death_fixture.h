/*
 * Builds what a death test needs around the base fixture's character: items to lose or use, two
 * locations with save points, the death component with its countdown, and the respawn panel. The
 * parts are wired while the character is switched off and start together in one frame at the end
 * of the constructor. After that a test calls Kill, moves time on, and reads the result through
 * PanelShown, CountdownShown and Piles.
 */
#pragma once

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/player_container.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/drops/drops_fixture.h"
#include "model/items/stats_character_fixture.h"
#include "model/stats/requirement.h"
#include "player/death/player_death.h"
#include "player/death/player_death_counter.h"
#include "player/death/respawn_handle_ui.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// The local character with its death, its countdown and the respawn panel, standing in a sector with a save
/// point at (5, 7); the first location's save point is at (1, 2).
class DeathTest : public StatsCharacterTest {
protected:
    DeathTest() {
        content.Write("items/bandage.json",
                      R"({"type": "UsableItem", "id": "bandage", "itemName": "Bandage", "UsableItemType": "heal",
                          "maximumStacks": 10, "rarityType": "Common"})");
        // The kit is marked as a first aid kit and carries a MaxHealth effect of 40; the bandage
        // above has neither, so a test can tell the two apart.
        content.Write("items/kit.json", R"({"type": "UsableItem", "id": "kit", "itemName": "Kit",
            "UsableItemType": "heal", "IsFirstAidKit": true, "maximumStacks": 3, "rarityType": "Rare",
            "Effects": [{"modifier": {"statType": "MaxHealth", "modifier": {"BaseValue": 40, "Type": "Flat"}}}]})");
        content.Write("items/backpack.json",
                      R"({"type": "Backpack", "Type": "Backpack", "id": "pack", "itemName": "Pack",
            "additiveMods": [{"statType": "Weight", "modifier": {"BaseValue": 5, "CurrentValue": 5, "Type": "Flat",
            "Order": 100}}]})");
        // Placed in the lasting scene and not in the test's own, so it isn't tied to the scene
        // that holds the character and the panel.
        locations =
            &engine_.Scenes().LastingScene().CreateObject("Locations").AddComponent<greyfen::CurrentLocationManager>();
        sector = MakeLocation("Sector_12", true, {5, 7});
        first = MakeLocation("Sector_13", true, {1, 2});
        locations->AllLocations = {sector, first};

        engine::SceneObject& root = character->Owner();
        // Switched off while its components are added, so that none of them starts before its
        // references are set. It is switched on again just before the frame below.
        root.SetActive(false);
        character->animator = &root.AddComponent<engine::Animator>();
        character->rigidbody2D = &root.AddComponent<engine::Rigidbody>();
        engine::SceneObject& countdownObject = root.CreateChild("DeathCounter");
        // The countdown has a switch of its own: it stays hidden when the character is switched on
        // again, until a death shows it.
        countdownObject.SetActive(false);
        counterText = &countdownObject.CreateChild("Seconds").AddComponent<engine::UiText>();
        counter = &countdownObject.AddComponent<greyfen::PlayerDeathCounter>();
        death = &root.AddComponent<greyfen::PlayerDeath>();
        death->character = character;
        death->animator = character->animator;
        death->counter = counter;
        death->Init(dropManager, controller, nullptr);
        // The two refer to each other, so this link can be made only once both exist.
        counter->playerDeath = death;

        engine::SceneObject& panelObject = scene_->CreateObject("RespawnPanel");
        panelObject.CreateChild("Shade").SetActive(false);
        engine::SceneObject& box = panelObject.CreateChild("Box");
        // The box starts hidden while the panel object around it stays active, so the panel
        // component can start and run before anything is shown.
        box.SetActive(false);
        panelText = &box.CreateChild("Counter").AddComponent<engine::UiText>();
        adButton = &box.CreateChild("Ad").AddComponent<engine::Button>();
        noNeuro = &box.CreateChild("NoNeuro");
        noNeuro->SetActive(false);
        panel = &panelObject.AddComponent<greyfen::RespawnHandleUI>();
        panel->counterText = panelText;
        panel->reviveForAdButton = adButton;
        panel->buyNeuroTab = noNeuro;
        // The wiring is complete from here on. The frame that follows starts the character's parts
        // and the panel's.
        root.SetActive(true);
        Frame();
        locations->CurrentLocation = sector;  // after the manager's start, which takes the record's sector
    }

    std::shared_ptr<greyfen::Location> MakeLocation(std::string key, bool saveZone, glm::vec2 at) {
        auto location = std::make_shared<greyfen::Location>();
        location->namekey = std::move(key);
        location->HasSaveZone = saveZone;
        location->SaveZonePosition = at;
        return location;
    }

    // Goes through the health stat, so the death has to follow from the health reaching zero, as
    // it would after a hit.
    void Kill() { stats->Health()->SetCurrentValue(0); }
    // Reads the box, because the panel object itself stays active and would say nothing. The box
    // must keep this name to be found.
    bool PanelShown() const { return panel->Owner().Find("Box")->ActiveSelf(); }
    bool CountdownShown() const { return counter->Owner().ActiveSelf(); }

    /// The piles lying in the world.
    std::vector<greyfen::PlayerContainer*> Piles() const {
        std::vector<greyfen::PlayerContainer*> found;
        // Other containers in the scene are passed over by their flag, and piles that are switched
        // off, themselves or through a parent, don't count as lying there.
        for (auto* container : scene_->FindComponents<greyfen::PlayerContainer>(false))
            if (container->IsDropContainer && container->Owner().ActiveInHierarchy()) found.push_back(container);
        return found;
    }

    // Must stay above the store, which takes its root from this folder: members are initialised in
    // the order they are declared.
    ContentFolder piles;
    engine::AssetStore pileStore{piles.Root()};
    greyfen::DropManager* dropManager = nullptr;
    greyfen::CurrentLocationManager* locations = nullptr;
    std::shared_ptr<greyfen::Location> sector, first;
    greyfen::PlayerDeath* death = nullptr;
    greyfen::PlayerDeathCounter* counter = nullptr;
    engine::UiText* counterText = nullptr;
    greyfen::RespawnHandleUI* panel = nullptr;
    engine::UiText* panelText = nullptr;
    engine::Button* adButton = nullptr;
    engine::SceneObject* noNeuro = nullptr;
};

}  // namespace testing_support
