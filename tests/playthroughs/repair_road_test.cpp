// The two repairs a player can reach from the first camp, by finger: a toolset used from the bag opens its window
// beside the bag, a worn helmet dragged in is repaired behind the wait panel and one toolset is used up; the
// camp's repairer, asked for a repair, takes a worn helmet and mends it for rubles.
#include "bag_and_gun.h"

#include "pilot/showcase/enter_sector.h"

#include "player/stats/player_stats.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RepairRoad : public bag_and_gun::Camp {
protected:
    static float Durability(const greyfen::BaseItemSlot& cell) {
        const auto* worn = dynamic_cast<const greyfen::WearableItem*>(cell.GetItem().get());
        if (!worn) throw pilot::PilotError("no wearable in the cell");
        return worn->Durability;
    }
    /// The bag cells that hold that item at full durability.
    static int Mended(const std::string& id) {
        int mended = 0;
        for (const greyfen::ItemSlot* cell : Controller().characterInventory->GetInventoryAndUsableItemSlots())
            if (cell->HasItem() && cell->GetItem()->ID() == id && Durability(*cell) >= 100) ++mended;
        return mended;
    }
    static int Rubles() {
        const greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!stats) throw pilot::PilotError("no player stats");
        return static_cast<int>(stats->Bruble.Value());
    }
};

TEST_F(RepairRoad, AToolsetFromTheBagAndTheCampRepairerBothMendAWornHelmet) {
    pilot::Pilot pilot(Options());
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Mender", {1, 1, 1, 1}));
    Put(Cell(10), "fitter_case", 2);
    Put(Cell(11), "worn_hardhat");
    Put(Cell(12), "worn_hardhat");

    // The toolset: its tooltip's use opens the window with the stack in the tool cell and the bag beside it.
    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    pilot.Tap(CellName(10));
    pilot.Wait(0.3);
    pilot.Tap("ItemTooltip/Window/Buttons/Use");
    pilot.Wait(0.3);
    EXPECT_EQ(Holds(Cell(10)), "");
    pilot.Drag(CellName(11), "Toolset/Panel/Box/ItemSlot", 0.3);
    pilot.Wait(0.3);
    EXPECT_EQ(Holds(Cell(11)), "");
    pilot.Tap("Toolset/Panel/Box/Repair");
    pilot.Wait(0.5);
    EXPECT_TRUE(pilot.FindObject("WaitCanvas/WaitPanel").ActiveInHierarchy());
    pilot.Wait(3);  // a Rare toolset on a Common item: 3 s, the whole durability back
    pilot.Tap("Toolset/Panel/Box/Close");
    pilot.Wait(0.3);
    EXPECT_EQ(Mended("worn_hardhat"), 1);
    const std::vector<std::string> held = Everything();
    EXPECT_EQ(std::count(held.begin(), held.end(), "fitter_case x1"), 1);
    pilot.Tap("PDACanvas/Device/Close");
    pilot.Wait(0.3);

    // The repairer by the fire: his talk offers the repair, whose window takes the other helmet for rubles.
    pilot.WalkTo("CampRepairer", 20, 1.2f);
    pilot.Wait(0.3);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.3);
    pilot.Tap("DialogueNpc/Window/Buttons/First");
    pilot.Wait(0.3);
    const int rubles = Rubles();
    pilot.Drag(CellName(12), "Repair/Panel/Box/RepairSlot", 0.3);
    pilot.Wait(0.3);
    pilot.Tap("Repair/Panel/Box/Repair");
    pilot.Wait(0.3);
    EXPECT_LT(Rubles(), rubles);
    EXPECT_EQ(Holds(Cell(12)), "");
    EXPECT_EQ(Mended("worn_hardhat"), 2);
}

}  // namespace
