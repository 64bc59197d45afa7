#pragma once
// Shared by the workshop's playthroughs: a stalker entered into the first sector and taken down the hatch east of
// its camp, the shelter's objects found by their spot, built from the builder and used by the interaction button,
// and the workbench window worked by finger: cells filled from the bag, jobs behind the wait panel.
#include "story_roads.h"
#include "story_ways.h"

#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/spawn/player_factory.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace workshop {

using story::json;
using TypeEnum = greyfen::ConstructObjectDataContainer::TypeEnum;

/// The hatch east of the first camp, and the free spots of the shelter's first section.
inline constexpr glm::vec2 kHatch{138, -82.5f};
/// The ladder up to the hatch, inside the shelter.
inline constexpr glm::vec2 kExit{18, -141.2f};
inline constexpr glm::vec2 kBedSpot{8.5f, -145};
inline constexpr glm::vec2 kBenchSpot{12.5f, -145};
/// The story's quest whose step is the bed.
inline constexpr const char* kBedQuest = "NewHomePart2Quest";

inline constexpr const char* kWindow = "PDACanvas/Device/Windows/Workbench";
inline constexpr const char* kItemCell = "Workbench/Panel/Item";
inline constexpr const char* kToolCell = "Workbench/Panel/Tool";
inline constexpr const char* kCancel = "WaitCanvas/WaitPanel/Box/Cancel";
/// From the front of the first bench to the shared chest, round the section's wall.
inline const std::vector<glm::vec2> kToTheSharedChest = {{14, -146}, {14, -153.2f}, {18, -153.2f}};

inline std::string PartCell(int cell) { return "Workbench/Panel/Parts/Part" + std::to_string(cell); }
inline std::string BagCell(std::size_t cell) {
    char name[32];
    std::snprintf(name, sizeof name, "Bag/Cells/Cell%02zu", cell);
    return name;
}
inline std::string StashCell(std::size_t cell) {
    char name[48];
    std::snprintf(name, sizeof name, "Stash/Panel/Well/Cells/Cell%02zu", cell);
    return name;
}

/// What a player can read of an item: its kind, rarity, wear, signature and the values that a modification
/// changes.
inline json Values(const greyfen::Item& item) {
    json values{{"id", item.ID()},
                {"rarity", static_cast<int>(item.rarityType)},
                {"weight", item.Weight},
                {"buyPrice", item.BuyPrice}};
    if (const auto* worn = dynamic_cast<const greyfen::WearableItem*>(&item)) {
        values["durability"] = worn->Durability;
        values["maxDurability"] = worn->MaxDurability;
        values["signature"] = worn->Signature;
        values["requiredLevel"] = worn->requiredLevel;
    }
    if (const auto* weapon = dynamic_cast<const greyfen::Weapon*>(&item)) {
        values["damage"] = weapon->damage;
        values["hitPercent"] = weapon->hitPercent;
        values["magazine"] = weapon->Ammo.y;
        values["requiredSkill"] = weapon->RequiredSkill;
    }
    return values;
}

/// A cell's item as Values tells it, and its amount; null when the cell is empty.
inline json Holding(const greyfen::BaseItemSlot* cell) {
    if (!cell || !cell->HasItem()) return nullptr;
    json held = Values(*cell->GetItem());
    held["amount"] = cell->Amount();
    return held;
}

class Shelter : public story::Roads {
protected:
    explicit Shelter(std::string_view name) : Roads(name) {}

    /// A new stalker of that name played into the first sector.
    static void EnterAs(pilot::Pilot& pilot, const std::string& name) {
        auto record = pilot::StalkerRecord(pilot, name, {1, 2, 1, 2});
        record->level = 5;
        record->CurrentSector = "Sector_13";
        pilot::EnterSector(pilot, record, "Sector13");
        pilot.Wait(1);
    }

    /// Taps the main interaction button once the nearest target has been taken up.
    static void Use(pilot::Pilot& pilot) {
        pilot.Wait(0.6);
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
    }

    /// From Cask's camp in the Cinder Yards to the listening set's case by the brick shed, rifle in hand, firing back
    /// at whatever attacks there, and the case used; the message of the step that follows is closed, and the case's
    /// window if it stays open.
    static void RigTheListeningSet(pilot::Pilot& pilot) {
        LeaveTheCampToward(pilot, hunt::Place(story::ways::kBeforeTheListeningSet));
        TakeUpTheWeaponAgain(pilot, story::kRifle);
        WalkTheWay(pilot, story::ways::kBeforeTheListeningSet, 2, true);
        FireBack(pilot);
        WalkTheWay(pilot, story::ways::kBeforeTheListeningSet, 0.5f);
        Use(pilot);
        pilot.Wait(0.5);
        ClosePopups(pilot);  // the next step's message stands over the case's window
        if (pilot.FindObject("Windows/Stash").ActiveInHierarchy()) CloseWindow(pilot);
    }

    /// Down the hatch: the fade, the move, the fade back.
    static void GoDown(pilot::Pilot& pilot) {
        pilot.Wait(1);
        ClosePopups(pilot);
        WalkTheWay(pilot, kHatch, 0.6f);
        Use(pilot);
        pilot.Wait(5);
    }

    /// The shelter object standing on a spot, as the section lists it.
    static greyfen::ConstructObjectDataContainer* At(glm::vec2 spot) {
        for (greyfen::ShelterSection* section : Scenes().FindComponents<greyfen::ShelterSection>())
            for (const auto& object : section->constructObjects)
                if (object && glm::distance(object->Owner().Position(), spot) < 0.1f) return object.Get();
        return nullptr;
    }

    /// Walks up to a free spot, opens the builder and builds the choice of that name.
    static void Build(pilot::Pilot& pilot, glm::vec2 spot, const std::string& choice, const std::string& shot = {}) {
        pilot.WalkTo(hunt::Place(spot + glm::vec2(0, -1.2f)), 20, 0.3f);
        Use(pilot);
        pilot.Tap("ConstructCreator/Choices/" + choice);
        pilot.Wait(0.2);
        if (!shot.empty()) pilot.Shot(shot);
        pilot.Tap("ConstructCreator/Preview/Build");
        pilot.Wait(0.5);
    }

    /// Closes the messages that stand open, the story's popup (whose button reports the bed) among them.
    static void ClosePopups(pilot::Pilot& pilot) {
        for (int shown = 0; shown < kMostMessages; ++shown) {
            CloseMessages(pilot);
            std::optional<pilot::ControlInfo> quest;
            for (const pilot::ControlInfo& control : pilot.Controls())
                if (control.reachable && control.path.ends_with("/QuestInfoPopup/Window/Buttons/Main")) quest = control;
            if (!quest) return;
            const glm::vec2 centre = (quest->rect.min + quest->rect.max) / 2.0f;
            pilot.Drag(hunt::Place(centre), hunt::Place(centre), 0.05);
            pilot.Wait(0.3);
        }
    }

    /// Small frames, unless the pictures are wanted (GREYFEN_SHOTS names their folder).
    pilot::PilotOptions Frames() const {
        if (!std::getenv("GREYFEN_SHOTS")) return SmallOptions();
        pilot::PilotOptions options = Options();
        options.size = {960, 540};
        return options;
    }

    static std::filesystem::path ShotPath(const std::string& name) {
        const char* folder = std::getenv("GREYFEN_SHOTS");
        return folder ? std::filesystem::path(folder) / name : std::filesystem::path();
    }

    static std::vector<greyfen::ItemSlot*> BagCells() {
        return Local().InventorySystemController->characterInventory->GetOnlyInventoryItemSlots();
    }
    /// Every bag cell as Holding tells it.
    static json Bag() {
        json bag = json::array();
        for (const greyfen::ItemSlot* cell : BagCells()) bag.push_back(Holding(cell));
        return bag;
    }
    /// The first bag cell but `other` that holds the item, a signed one if asked; throws when none does.
    static std::size_t Find(const std::string& id, bool isSigned = false, std::size_t other = kNoCell) {
        const json bag = Bag();
        for (std::size_t cell = 0; cell < bag.size(); ++cell)
            if (cell != other && !bag[cell].is_null() && bag[cell]["id"] == id &&
                (!isSigned || !bag[cell].value("signature", std::string()).empty()))
                return cell;
        throw pilot::PilotError("no " + id + " in the bag: " + bag.dump());
    }

    /// The cells of the workbench built on that spot, item cell, tool cell and part cells, as Holding tells them.
    static json Bench(glm::vec2 spot) {
        greyfen::ConstructObjectDataContainer* built = At(spot);
        if (!built) throw pilot::PilotError("nothing stands on " + hunt::Place(spot));
        auto* bench = built->Owner().GetComponent<greyfen::WorkbenchObject>();
        if (!bench) throw pilot::PilotError("no workbench on " + hunt::Place(spot));
        json cells = json::array();
        for (const greyfen::ItemSlot* cell : bench->AllSlots())
            if (cells.size() < kWindowCells) cells.push_back(Holding(cell));
        return cells;
    }
    /// The window's own cells in the same order.
    static json Window(pilot::Pilot& pilot) {
        json cells = json::array();
        cells.push_back(Holding(&Cell(pilot, kItemCell)));
        cells.push_back(Holding(&Cell(pilot, kToolCell)));
        for (int part = 0; part + 2 < static_cast<int>(kWindowCells); ++part)
            cells.push_back(Holding(&Cell(pilot, PartCell(part))));
        return cells;
    }
    static greyfen::ItemSlot& Cell(pilot::Pilot& pilot, const std::string& name) {
        auto* cell = pilot.FindObject(name).GetComponent<greyfen::ItemSlot>();
        if (!cell) throw pilot::PilotError("no cell " + name);
        return *cell;
    }

    /// Walks up to the bench on that spot from below and opens its window beside the bag.
    static void OpenBench(pilot::Pilot& pilot, glm::vec2 spot) {
        pilot.WalkTo(hunt::Place(spot + glm::vec2(0, -2.4f)), 20, 0.3f);  // below the row of spots, round the others
        pilot.WalkTo(hunt::Place(spot + glm::vec2(0, -1.2f)), 20, 0.3f);
        Use(pilot);
        pilot.Wait(0.3);
        if (!pilot.FindObject(kWindow).ActiveInHierarchy()) throw pilot::PilotError("the workbench did not open");
    }
    static void CloseWindow(pilot::Pilot& pilot) {
        pilot.Tap("PDACanvas/Device/Close");
        pilot.Wait(0.3);
    }
    /// Drags a bag cell onto a cell of the window.
    static void Lay(pilot::Pilot& pilot, std::size_t bagCell, const std::string& onto) {
        pilot.Drag(BagCell(bagCell), onto, 0.3);
        pilot.Wait(0.4);  // the window looks at its cells a tenth of a second after a change
    }
    /// Taps a job's button, expects the wait panel and waits the job out.
    static void Job(pilot::Pilot& pilot, const std::string& button, double seconds) {
        pilot.Tap("Workbench/Panel/" + button);
        pilot.Wait(0.3);
        ASSERT_TRUE(pilot.FindObject("WaitCanvas/WaitPanel").ActiveInHierarchy()) << button;
        pilot.Wait(seconds);
        pilot.Wait(0.5);
        EXPECT_FALSE(pilot.FindObject("WaitCanvas/WaitPanel").ActiveInHierarchy()) << button;
    }
    /// Chooses a modification and runs it; it lasts `seconds` with the toolset that lies in the window.
    static void Modify(pilot::Pilot& pilot, const std::string& choice, double seconds = kModifySeconds) {
        pilot.Tap("Workbench/Page/Mods/" + choice);
        pilot.Wait(0.3);
        Job(pilot, "Modific", seconds);
    }

    static void Resume(pilot::Pilot& pilot) {
        PlayTheFirstCard(pilot);
        ClosePopups(pilot);
    }
    /// Into the shelter again after a restart, unless the character came back in it.
    static void BackInTheShelter(pilot::Pilot& pilot) {
        if (Player(pilot)["position"][1].get<float>() > -120) GoDown(pilot);
    }

    /// The window's item cell, tool cell and six part cells.
    static constexpr std::size_t kWindowCells = 8;
    static constexpr std::size_t kNoCell = ~std::size_t{0};
    /// A Rare toolset on a Common item: a repair or a dismantling takes 3 s, a modification 11 s.
    static constexpr double kJobSeconds = 3, kModifySeconds = 11;
};

}  // namespace workshop
