// Seeded random gestures over the toolset window and the repairer's window together: drags between the bag and
// the windows' cells, taps on their buttons, the wait panel's cancel, and the windows closed, the player dying,
// the game quitting or the game killed, often while a job waits. After every gesture nothing the character owns
// may have been made, lost or worn (each piece counted by identity with its durability, stacks by units), except
// what a finished job, a paid repair or wear in play accounts for; whenever the save is written it holds exactly
// what the character holds, rubles included, and after a quit or a kill the game loads back, from its files
// alone, exactly what they held at the last write: a job cut short by a kill is on disk whole or not at all.
#include "crafting/crafting_window_fixture.h"
#include "crafting/repair/repair_panel.h"
#include "crafting/toolset/toolset_panel.h"
#include "model/items/ammo.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/toolset.h"
#include "model/items/weapon.h"
#include "player/death/player_death.h"
#include "support/weighted_gestures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using R = RarityType;

/// What the character owns: single pieces by identity with their durability, stackable things by template and
/// units, and rubles.
struct Holdings {
    std::map<const Item*, int> pieces;
    std::map<const Item*, float> wear;
    std::map<std::string, int> units;
    int rubles = 0;
};

/// Every field of a piece or stack that its record keeps: template, units, durability, the maker's mark and what
/// the mark keeps (a signed weapon's rarity, maximum, damage; a signed wearable's level, weight and price), a
/// weapon's sight and loaded rounds, a spare part's origin. Fields that the load takes from the template are left
/// out. FieldsOf reads them from a held item or from a stored entry.
struct Fields {
    std::string id;
    int count = 0;
    int durability = 0, maximum = 0, rarity = 0;
    std::string signature;
    std::optional<int> damage, rounds, level, price;
    std::optional<float> weight;
    std::string sight, origin;

    std::string Text() const {
        std::string text = id + " x" + std::to_string(count);
        if (maximum) text += " at " + std::to_string(durability) + "/" + std::to_string(maximum);
        if (!signature.empty()) text += " signed " + signature + " rarity " + std::to_string(rarity);
        const std::pair<const char*, std::optional<int>> numbers[] = {
            {" damage ", damage}, {" rounds ", rounds}, {" level ", level}, {" price ", price}};
        for (const auto& [name, value] : numbers)
            if (value) text += name + std::to_string(*value);
        if (weight) text += " weight " + std::to_string(*weight);
        if (!sight.empty()) text += " sight " + sight;
        if (!origin.empty()) text += " from " + origin;
        return text;
    }
};

Fields FieldsOf(const Item& item, int count) {
    Fields fields{item.ID(), count};
    if (const auto* part = dynamic_cast<const SparePart*>(&item); part && !part->used.empty())
        fields.origin = part->used.front();
    const auto* worn = dynamic_cast<const WearableItem*>(&item);
    if (!worn) return fields;
    fields.durability = static_cast<int>(worn->Durability);
    fields.maximum = static_cast<int>(worn->MaxDurability);
    fields.signature = worn->Signature;
    const bool signed_ = !worn->Signature.empty();
    if (signed_) fields.rarity = static_cast<int>(worn->rarityType);
    if (const auto* weapon = dynamic_cast<const Weapon*>(worn)) {
        fields.rounds = static_cast<int>(weapon->Ammo.x);
        if (weapon->Sight) fields.sight = weapon->Sight->ID();
        if (signed_) fields.damage = static_cast<int>(weapon->damage);
    } else if (signed_) {
        fields.level = worn->requiredLevel;
        fields.weight = worn->Weight;
        fields.price = worn->BuyPrice;
    }
    return fields;
}

template <class Entry>
Fields FieldsOf(const Entry& entry, int count, const std::string& origin) {
    Fields fields{entry.Id, count};
    fields.origin = origin;
    if (!dynamic_cast<const WearableItem*>(ItemDatabase::GetItemReference(entry.Id).get())) return fields;
    fields.durability = entry.Durability;
    fields.maximum = entry.MaxDurability;
    fields.signature = entry.Signature;
    const bool signed_ = !entry.Signature.empty();
    if (signed_) fields.rarity = entry.RarityType;
    if (entry.WeaponData) {
        const auto& weapon = *entry.WeaponData;
        fields.rounds = weapon.CurrentAmmo;
        fields.sight = weapon.SightID;
        if (signed_) {
            fields.damage = weapon.Damage;
            fields.rarity = weapon.RarityType;
        }
    } else if (signed_) {
        fields.level = entry.requiredLevel;
        fields.weight = entry.Weight;
        fields.price = entry.BuyPrice;
    }
    return fields;
}

bool Stacks(const Item& item) { return item.maximumStacks > 1; }

class PanelGesturesTest : public testing_support::CraftingWindowTest {
protected:
    PanelGesturesTest()
        : CraftingWindowTest(8),
          tools(*toolsWindow->GetComponent<ToolsetPanel>()),
          repair(*repairWindow->GetComponent<RepairPanel>()) {
        // The windows stand on the device's canvas, which a death hides, and the character can die.
        engine::SceneObject& device = board->Owner().CreateChild("PDACanvas");
        toolsWindow->SetParent(&device);
        repairWindow->SetParent(&device);
        board->PDACanvas = &device;
        // The death comes from the gestures alone: it stands apart from the health, which the small fixture's
        // worn items make up.
        engine::SceneObject& dying = character->Owner().CreateChild("Death");
        dying.SetActive(false);
        death = &dying.AddComponent<PlayerDeath>();
        death->character = character;
        death->Init(nullptr, controller, nullptr);
    }

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    /// Every cell that holds the character's things: the bag, the quick-use row, the equipment, both windows.
    std::vector<BaseItemSlot*> Places() {
        std::vector<BaseItemSlot*> cells;
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) cells.push_back(cell);
        for (EquipmentSlot* cell : equipment->EquipmentSlots()) cells.push_back(cell);
        for (ItemSlot* cell : InventorySystemController::WindowCells())
            if (cell) cells.push_back(cell);
        return cells;
    }
    Holdings Count() {
        Holdings now;
        for (BaseItemSlot* cell : Places()) {
            if (!cell->HasItem()) continue;
            const Item& item = *cell->GetItem();
            if (Stacks(item)) {
                now.units[item.ID()] += cell->Amount();
                continue;
            }
            now.pieces[&item] += cell->Amount();
            if (const auto* worn = dynamic_cast<const WearableItem*>(&item)) now.wear[&item] = worn->Durability;
        }
        now.rubles = static_cast<int>(std::lround(stats->Bruble.Value()));
        return now;
    }

    /// A mix of worn pieces, a signed rifle with a sight and rounds, toolsets of three rarities and strangers.
    void Stock() {
        const auto worn = [this](const char* id, R rarity, float durability) {
            auto piece = std::dynamic_pointer_cast<WearableItem>(Copy(id));
            piece->rarityType = rarity;
            piece->Durability = durability;
            piece->BuyPrice = 300;
            return piece;
        };
        // A signed helmet keeps its rarity, level, weight and price through its record; an unsigned piece's come
        // from its template.
        auto signedHelmet = worn("helmet", R::Rare, 70);
        signedHelmet->Signature = "Oleg";
        signedHelmet->requiredLevel = 4;
        signedHelmet->Weight = 2.5F;
        signedHelmet->BuyPrice = 420;
        std::vector<std::pair<std::shared_ptr<Item>, int>> stock = {
            {worn("helmet", R::Common, 30), 1},
            {signedHelmet, 1},
            {worn("vest", R::Common, 10), 1},
            {Tools(R::Common), 3},
            {Tools(R::Rare), 2},
            {Tools(R::Legend), 1},
            {Copy("bandage"), 4},
        };
        auto rifle = Copy<Weapon>("rifle");
        rifle->WeaponType = WeaponType::Automatic;
        rifle->MaxDurability = 100;
        rifle->Durability = 35;
        rifle->BuyPrice = 600;
        rifle->Signature = "Vera";
        rifle->damage = 41;
        rifle->Sight = Copy<SightModule>("sight");
        rifle->ammoType = Copy<Ammo>("ammo_r56");
        rifle->Ammo = {12, 30};
        stock.emplace_back(rifle, 1);
        for (std::size_t i = 0; i < stock.size(); ++i) {
            Cell(i).SetItem(stock[i].first);
            Cell(i).SetAmount(stock[i].second);
        }
        stats->Bruble.SetValue(2000);
    }

    ItemSlot& AnyBagCell() { return Cell(static_cast<std::size_t>(Roll(8))); }
    /// Mostly a bag cell whose item passes the test, sometimes any cell.
    ItemSlot& BagCellOf(const std::function<bool(const Item&)>& which) {
        std::vector<ItemSlot*> found;
        for (std::size_t i = 0; i < 8; ++i)
            if (Cell(i).HasItem() && which(*Cell(i).GetItem())) found.push_back(&Cell(i));
        if (found.empty() || Roll(4) == 0) return AnyBagCell();
        return *found[static_cast<std::size_t>(Roll(static_cast<int>(found.size())))];
    }
    static bool IsWearable(const Item& item) { return dynamic_cast<const WearableItem*>(&item) != nullptr; }

    // --- Gestures ------------------------------------------------------------------------------------------

    /// The tooltip's use of a toolset stack: the cell is emptied, and filled again when the window refuses.
    void UseToolset() {
        BaseItemSlot& cell = BagCellOf([](const Item& item) { return dynamic_cast<const Toolset*>(&item); });
        auto toolset = std::dynamic_pointer_cast<Toolset>(cell.GetItem());
        if (!toolset) return;
        const int amount = cell.Amount();
        cell.SetItem(nullptr);
        cell.SetAmount(0);
        if (!toolset->Use(*controller, amount)) {
            cell.SetItem(toolset);
            cell.SetAmount(amount);
        }
    }
    void DragIntoWindow(ItemSlot& onto, const engine::SceneObject& window) {
        if (window.ActiveInHierarchy()) DropOnto(BagCellOf(IsWearable), onto);
    }
    /// The repair cell's item dragged onto a bag cell, which the inventory's drop rules handle.
    void DragOutOfRepair() {
        if (!repairWindow->ActiveInHierarchy() || !repair.repairSlot->HasItem()) return;
        ItemSlot& onto = AnyBagCell();
        repair.BeginDrag(repair.repairSlot.Get());
        onto.OnDropEvent.Raise(&onto);
        repair.EndDrag(repair.repairSlot.Get());
    }
    void DragWithinBag() {
        ItemSlot& from = AnyBagCell();
        ItemSlot& onto = AnyBagCell();
        // A module dropped onto a weapon is mounted: it leaves the cells, which the count does not follow.
        if (&from == &onto || !from.HasItem() || dynamic_cast<const Module*>(from.GetItem().get())) return;
        DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(&from);
        onto.OnDropEvent.Raise(&onto);
        DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(nullptr);
    }
    void StartJob(bool demount) {
        if (!toolsWindow->ActiveInHierarchy()) return;
        const bool wasRunning = tools.JobRunning();
        demount ? tools.DemountItem() : tools.RepairItem();
        if (wasRunning || !tools.JobRunning()) return;
        job = Job{demount, tools.itemSlot->GetItem(), tools.toolSlot->GetItem()->ID()};
        // What a finished repair leaves: the table's share added to the whole percent of now, within the maximum.
        const auto& worn = dynamic_cast<const WearableItem&>(*job->item);
        const int share = ToolsetPanel::CalculateRepairPercent(RarityOf(job->tool), worn.rarityType);
        const auto now = static_cast<float>(static_cast<int>(worn.DurabilityPercent() * 100.0F));
        job->repairedTo = std::min(worn.MaxDurability, worn.MaxDurability * (static_cast<float>(share) + now) / 100.0F);
    }
    /// The whole road to a job in one go, as a player who knows it: a toolset used when the window is closed, a
    /// worn piece dragged in when its cell is empty, then either button.
    void SetUpJob() {
        if (!toolsWindow->ActiveInHierarchy()) UseToolset();
        if (!tools.itemSlot->HasItem()) DragIntoWindow(*tools.itemSlot, *toolsWindow);
        StartJob(Roll(2) == 0);
    }
    /// Play brings a toolset or a worn piece into a free bag cell, while the bag has room to spare: jobs use
    /// both up, and the run goes on.
    void FindInPlay() {
        ItemSlot* free = controller->GetFreeItemSlot();
        if (!free || controller->CalculateFreeSlots() < 3) return;
        if (Roll(2) == 0) {
            const R rarity = std::array{R::Common, R::Rare, R::Legend}[static_cast<std::size_t>(Roll(3))];
            free->SetItem(Tools(rarity));
            free->SetAmount(1);
            expected.units[Tools(rarity)->ID()] += 1;
            return;
        }
        auto piece = std::dynamic_pointer_cast<WearableItem>(Copy(Roll(2) == 0 ? "helmet" : "vest"));
        piece->Durability = static_cast<float>(10 * (1 + Roll(9)));
        free->SetItem(piece);
        free->SetAmount(1);
        fresh.insert(piece->ID());
    }
    /// A bag cell's contents sold to a trader.
    void Sell() {
        ItemSlot& cell = AnyBagCell();
        if (!cell.HasItem()) return;
        const Item& item = *cell.GetItem();
        if (Stacks(item))
            expected.units[item.ID()] -= cell.Amount();
        else
            gone.insert(&item);
        Empty(cell);
    }
    void PayRepairer() {
        if (!repairWindow->ActiveInHierarchy()) return;
        const std::shared_ptr<Item> held = repair.repairSlot->GetItem();
        const auto* worn = dynamic_cast<const WearableItem*>(held.get());
        int charge = 0;
        if (worn) {
            const int price = std::max(1, RepairPanel::PriceOf(*worn));
            charge = std::max(1, static_cast<int>(repair.price_ratio * static_cast<float>(price)));
        }
        const int before = Count().rubles;
        repair.RepairItem();
        const int paid = before - Count().rubles;
        if (paid == 0) return;
        // Paid: the charge of the item in the cell at the press, and the piece comes back repaired, a weapon
        // as itself and anything else as a fresh copy.
        ASSERT_TRUE(worn);
        EXPECT_EQ(paid, charge);
        ++repaired;
        expected.rubles -= paid;
        if (dynamic_cast<const Weapon*>(worn)) {
            expected.wear[held.get()] = worn->MaxDurability;
        } else {
            gone.insert(held.get());
            fresh.insert(held->ID());
        }
    }
    /// Another window or travel: both windows are hidden at once, a job cut short.
    void HideBoth() {
        toolsWindow->SetActive(false);
        repairWindow->SetActive(false);
        job.reset();
        EXPECT_FALSE(tools.JobRunning());
        EXPECT_FALSE(board->waitPanel->Owner().ActiveSelf());
    }
    /// The character dies where it stands, a window open or a job waiting. The death hides the device, which
    /// closes both windows: a waiting job ends with nothing done or used (Check holds the durability and the
    /// toolsets to that), the wait panel goes, and the cells give their items back to the bag, keeping only what
    /// the bag has no room for. Got up again and opening the device, the player finds neither window there.
    void Die() {
        if (!toolsWindow->ActiveInHierarchy() && !repairWindow->ActiveInHierarchy()) return;
        if (tools.JobRunning()) ++deathsInJobs;
        death->Die();
        job.reset();
        EXPECT_FALSE(tools.JobRunning());
        EXPECT_FALSE(board->waitPanel->Owner().ActiveSelf());
        for (ItemSlot* cell : InventorySystemController::WindowCells())
            if (cell && cell->HasItem()) {
                EXPECT_EQ(controller->CalculateFreeSlots(), 0)
                    << cell->GetItem()->ID() << " stayed in a window's cell while the bag had room for it";
            }
        stats->IsDead = false;
        board->ActivatePDACanvas();
        EXPECT_FALSE(toolsWindow->ActiveInHierarchy()) << "the toolset window is back after the death";
        EXPECT_FALSE(repairWindow->ActiveInHierarchy()) << "the repairer's window is back after the death";
        board->DectivatePDACanvas();
        ++deaths;
    }
    /// The game quits (the windows hide and the items are saved) and is started again from its files.
    void QuitAndRestart() {
        HideBoth();
        controller->SaveItems();
        Wrote();
        Reload();
        ASSERT_EQ(Names(), onDisk) << "the save did not load back what the character had";
        // The pieces are new objects now.
        expected = Count();
        ++restarts;
    }
    /// The game killed at this moment, without the quit's hiding and saving, a job waiting or not: it starts
    /// again from its files as they stand. Whatever happened since the last write is gone, a job cut short
    /// included; what comes back is exactly what the character held at that write, every field of every piece
    /// and the rubles.
    void Kill() {
        if (tools.JobRunning()) ++killsInJobs;
        const std::string file = FileText();
        // The new start finds the windows closed; whatever closing them would write never reached the disk.
        HideBoth();
        data.WriteText(SaveLoad::GetSaveFilePath("Tester"), file);
        Reload();
        job.reset();
        ASSERT_EQ(Names(), onDisk) << "the kill did not load back what the last write held";
        EXPECT_EQ(Count().rubles, rublesOnDisk) << "the kill did not load back the rubles of the last write";
        expected = Count();
        ++kills;
    }
    /// Loads the items and the rubles from the file, as a new start of the game does.
    void Reload() {
        KillAndLoad();
        const auto stored = SaveLoad::ReadSaveText(FileText());
        ASSERT_TRUE(stored);
        stats->Bruble.SetValue(static_cast<float>(stored->stats.rubles));
    }
    /// The file was written: it must hold what the character holds, which is what a kill now brings back.
    void Wrote(const std::string& where = "the quit") {
        const auto stored = SaveLoad::ReadSaveText(FileText());
        ASSERT_TRUE(stored) << where;
        EXPECT_EQ(StoredNames(), Names()) << where << ": the save does not hold what the character holds";
        EXPECT_EQ(stored->stats.rubles, Count().rubles) << where << ": the save does not hold the rubles";
        onDisk = Names();
        rublesOnDisk = stored->stats.rubles;
    }
    /// What the character's file holds, every kept field of every entry.
    std::multiset<std::string> StoredNames() {
        std::multiset<std::string> names;
        const auto stored = SaveLoad::ReadSaveText(FileText());
        if (!stored) return names;
        for (const SessionData::ItemList* list : {&stored->inventory, &stored->WindowCellsInventory})
            if (*list)
                for (const auto& entry : **list)
                    if (entry)
                        names.insert(
                            FieldsOf(*entry, entry->count, entry->SparePartData ? entry->SparePartData->usedItem : "")
                                .Text());
        if (stored->equipment)
            for (const auto& entry : *stored->equipment)
                if (entry) names.insert(FieldsOf(*entry, 1, "").Text());
        return names;
    }
    /// The file's text, to tell when a gesture wrote it.
    std::string FileText() {
        const std::string path = SaveLoad::GetSaveFilePath("Tester");
        return data.Exists(path) ? data.ReadText(path) : std::string();
    }

    /// Every piece and stack held, with every field that its record keeps.
    std::multiset<std::string> Names() {
        std::multiset<std::string> names;
        for (BaseItemSlot* cell : Places())
            if (cell->HasItem()) names.insert(FieldsOf(*cell->GetItem(), cell->Amount()).Text());
        return names;
    }
    void PassTime(double seconds) {
        const bool running = tools.JobRunning();
        const std::optional<Job> started = job;
        Advance(seconds);
        if (!running || tools.JobRunning() || !started) return;
        job.reset();
        ++finished;
        // The job ended by itself: its toolset is used up, and a dismantled item turned into its yield,
        // unless the bag lost its room meanwhile and the item stayed whole.
        if (started->demount && tools.itemSlot->GetItem() == started->item) return;
        expected.units[started->tool] -= 1;
        if (!started->demount) {
            EXPECT_NEAR(dynamic_cast<const WearableItem&>(*started->item).Durability, started->repairedTo, 0.01F);
            expected.wear[started->item.get()] = started->repairedTo;
            return;
        }
        ++dismantled;
        const Item& source = *started->item;
        gone.insert(&source);
        const int parts = ToolsetPanel::CalculateDetailQuantity(RarityOf(started->tool), source.rarityType);
        expected.units[tools.GetSparePartPrefabByType(source)->ID()] += parts;
        if (const auto* weapon = dynamic_cast<const Weapon*>(&source)) {
            if (weapon->Sight) fresh.insert(weapon->Sight->ID());
            if (weapon->ammoType && weapon->Ammo.x > 0)
                expected.units[weapon->ammoType->ID()] += static_cast<int>(weapon->Ammo.x);
        }
    }
    static R RarityOf(const std::string& toolId) {
        for (R rarity : {R::Common, R::Rare, R::Legend, R::Mythical})
            if (toolId == "tools_" + EnumName(rarity)) return rarity;
        return R::Special;
    }

    /// Compares what is held with what should be: the pieces of before but the gone ones, each exactly once,
    /// new pieces only of the fresh templates, the units and the rubles as accounted.
    void Check(const std::string& where) {
        const Holdings now = Count();
        for (const auto& [piece, count] : expected.pieces) {
            if (gone.contains(piece)) {
                EXPECT_FALSE(now.pieces.contains(piece)) << where << ": a used-up " << piece->ID() << " is still here";
                continue;
            }
            auto found = now.pieces.find(piece);
            EXPECT_TRUE(found != now.pieces.end() && found->second == 1)
                << where << ": " << piece->ID() << " held " << (found == now.pieces.end() ? 0 : found->second)
                << " times";
            if (expected.wear.contains(piece) && now.wear.contains(piece)) {
                EXPECT_NEAR(now.wear.at(piece), expected.wear.at(piece), 0.01F)
                    << where << ": the durability of " << piece->ID() << " changed";
            }
        }
        std::multiset<std::string> made;
        for (const auto& [piece, count] : now.pieces)
            if (!expected.pieces.contains(piece)) made.insert(piece->ID());
        EXPECT_EQ(made, fresh) << where << ": pieces appeared that nothing made";
        std::map<std::string, int> units = now.units;
        std::map<std::string, int> want = expected.units;
        std::erase_if(units, [](const auto& entry) { return entry.second == 0; });
        std::erase_if(want, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(units, want) << where << ": stacks changed";
        EXPECT_EQ(now.rubles, expected.rubles) << where << ": rubles changed without a paid repair";
        expected = now;
        gone.clear();
        fresh.clear();
    }

    void Run(unsigned seed, int count) {
        random.seed(seed);
        finished = dismantled = repaired = restarts = kills = writes = deaths = killsInJobs = deathsInJobs = 0;
        Stock();
        controller->SaveItems();  // the character as it came into the game
        Wrote("the first save");
        expected = Count();
        const std::vector<testing_support::WeightedGesture> gestures = {
            {"use a toolset from the bag", 5, [this] { UseToolset(); }},
            {"drag into the toolset's item cell", 6, [this] { DragIntoWindow(*tools.itemSlot, *toolsWindow); }},
            {"drag into the repair cell", 4, [this] { DragIntoWindow(*repair.repairSlot, *repairWindow); }},
            {"drag out of the repair cell", 2, [this] { DragOutOfRepair(); }},
            {"drag within the bag", 2, [this] { DragWithinBag(); }},
            {"right-click the toolset's item cell", 2, [this] { tools.RemoveItemFromSlot(tools.itemSlot.Get()); }},
            {"repair with the toolset", 4, [this] { StartJob(false); }},
            {"dismantle with the toolset", 4, [this] { StartJob(true); }},
            {"go straight to a job", 4, [this] { SetUpJob(); }},
            {"find a toolset or a worn piece", 3, [this] { FindInPlay(); }},
            {"sell what a bag cell holds", 1, [this] { Sell(); }},
            {"pay the repairer", 3, [this] { PayRepairer(); }},
            {"take the item back from the repairer", 1, [this] { repair.TakeItem(); }},
            {"cancel on the wait panel", 2,
             [this] {
                 if (!board->waitPanel->Owner().ActiveSelf()) return;
                 board->waitPanel->cancelButton->Click();
                 job.reset();
                 EXPECT_FALSE(tools.JobRunning());
             }},
            {"close the toolset window", 2,
             [this] {
                 tools.Close();
                 if (!toolsWindow->ActiveSelf()) job.reset();
             }},
            {"open the repairer", 2, [this] { board->OpenRepairPanel(); }},
            {"close the repairer", 1, [this] { board->CloseRepairPanel(); }},
            {"another window or travel", 1, [this] { HideBoth(); }},
            {"death with a window open", 2, [this] { Die(); }},
            {"quit and start again", 1, [this] { QuitAndRestart(); }},
            {"killed and started again", 1, [this] { Kill(); }},
            // Most jobs end by themselves or by the cancel: these strike while one waits.
            {"death while a job waits", 3,
             [this] {
                 if (tools.JobRunning()) Die();
             }},
            {"killed while a job waits", 3,
             [this] {
                 if (tools.JobRunning()) Kill();
             }},
            {"wear a piece down in play", 3,
             [this] {
                 if (auto* worn = dynamic_cast<WearableItem*>(AnyBagCell().GetItem().get())) {
                     worn->Durability = std::max(0.0F, worn->Durability - 10.0F * static_cast<float>(1 + Roll(6)));
                     expected.wear[worn] = worn->Durability;
                 }
             }},
            // Mostly a few seconds, which cut many jobs short; sometimes long enough for any job to end.
            {"time passes", 8, [this] { PassTime(Roll(3) != 0 ? 0.25 + Roll(9) : 33.0); }},
        };
        std::string file = FileText();
        testing_support::RunGestures(random, seed, count, gestures, [&](const std::string& where) {
            if (HasFailure()) return false;  // a gesture's own check failed: the accounts may name freed pieces
            Check(where);
            if (std::string now = FileText(); now != file) {
                Wrote(where);
                file = std::move(now);
                ++writes;
            }
            return !HasFailure();
        });
        ASSERT_FALSE(HasFailure());
        QuitAndRestart();
        ASSERT_FALSE(HasFailure()) << "seed " << seed << ", the final quit";
        std::printf(
            "seed %u: %d jobs finished, %d dismantlings, %d paid repairs, %d restarts, %d kills (%d in a job), "
            "%d deaths (%d in a job), %d writes\n",
            seed, finished, dismantled, repaired, restarts, kills, killsInJobs, deaths, deathsInJobs, writes);
        // The run reached what it is about.
        EXPECT_GT(finished, 2) << "seed " << seed;
        EXPECT_GT(dismantled, 0) << "seed " << seed;
        EXPECT_GT(repaired, 0) << "seed " << seed;
        EXPECT_GT(restarts, 2) << "seed " << seed;
        EXPECT_GT(kills, 2) << "seed " << seed;
        EXPECT_GT(deaths, 2) << "seed " << seed;
        EXPECT_GT(killsInJobs, 2) << "seed " << seed;
        EXPECT_GT(deathsInJobs, 2) << "seed " << seed;
    }

    struct Job {
        bool demount = false;
        std::shared_ptr<Item> item;
        std::string tool;
        float repairedTo = 0;
    };

    ToolsetPanel& tools;
    RepairPanel& repair;
    std::mt19937 random;
    Holdings expected;
    std::set<const Item*> gone;
    std::multiset<std::string> fresh;
    std::optional<Job> job;
    std::multiset<std::string> onDisk;
    int rublesOnDisk = 0;
    int finished = 0, dismantled = 0, repaired = 0, restarts = 0, kills = 0, writes = 0, deaths = 0;
    int killsInJobs = 0, deathsInJobs = 0;
    PlayerDeath* death = nullptr;
};

TEST_F(PanelGesturesTest, ToolsetAndRepairerNeverMakeOrLoseAnItemOrARuble) {
    for (unsigned seed : {41u, 42u, 43u}) {
        SCOPED_TRACE(seed);
        Run(seed, 2500);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace greyfen
