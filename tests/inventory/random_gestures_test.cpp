#include "core/events/global_events.h"
#include "core/helpers/rounding.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/personal_stash.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/equipment_slot.h"
#include "inventory/stands/collection_stand.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/trade/trade_fixture.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "model/items/detector.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// What the character owns, counted by template: every unit in the bag, the quick-use row, the equipment and the
/// world containers that it may use, the modules mounted on weapons, the detectors' charge, and the rounds, loose
/// and in the weapons' magazines (a loaded round counts as a unit of its ammunition too, so that unloading changes
/// no count); and its money.
struct Tally {
    std::map<std::string, int> units;
    int rounds = 0;
    int money = 0;
    friend bool operator==(const Tally&, const Tally&) = default;

    /// Adds (sign 1) or takes away (sign -1) what another tally counts.
    void Add(const Tally& other, int sign) {
        for (const auto& [id, count] : other.units) units[id] += sign * count;
        rounds += sign * other.rounds;
        money += sign * other.money;
    }
};

std::string Describe(const Tally& tally) {
    std::string text = "money " + std::to_string(tally.money) + ", rounds " + std::to_string(tally.rounds);
    for (const auto& [id, count] : tally.units) text += ", " + id + " " + std::to_string(count);
    return text;
}

/// Thousands of gestures chosen by a seeded random source on the real inventory, equipment, quick-use row,
/// controller and amount dialog. A gesture is a name, a weight and what it does; those that may consume give
/// the id that they may take one unit of. Containers, trade and money add their gestures to the table.
class RandomGesturesTest : public testing_support::StatsInventoryTest {
protected:
    static constexpr int kBag = 12;
    static constexpr int kQuick = 3;

    struct Gesture {
        const char* name;
        int weight;
        /// Does the gesture; returns the id of which one unit may be used up, or nothing.
        std::function<std::string()> act;
        /// Whether the gesture can be made now (always, when none is given).
        std::function<bool()> allowed;
    };

    RandomGesturesTest() : StatsInventoryTest(kBag, kQuick) {
        scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
        BuildAmountDialog();
        BuildTooltip();
        PlayerFactory::SetLocalCharacter(character);
        Frame();
        gestures = {
            {"drag a cell onto a cell", 10, [this] { return DragAnyToAny(); }},
            {"release on the drop area", 2, [this] { return ReleaseOnDropArea(); }},
            {"split a stack", 3, [this] { return Split(); }},
            {"equip by button", 2, [this] { return EquipByButton(); }},
            {"unequip by button", 2, [this] { return UnequipByButton(); }},
            {"use from the quick-use row", 1, [this] { return UseQuick(); }},
            {"end the cooldown", 1,
             [] {
                 GlobalEvents::SendOnCanShoot();
                 return std::string();
             }},
            {"take a weapon in hand", 1, [this] { return SelectWeapon(); }},
            {"unload a weapon on its tooltip", 1, [this] { return Unload(); }},
            {"detach a sight on its tooltip", 1, [this] { return DetachSight(); }},
        };
    }

    void BuildAmountDialog() {
        auto& root = scene_->CreateObject("AmountDialog");
        root.SetActive(false);
        auto& panel = root.CreateChild("Panel");
        auto& slider = panel.CreateChild("Slider");
        slider.AddComponent<engine::UiRect>();
        menu = &root.AddComponent<ItemSeparationMenu>();
        menu->panel = &panel;
        menu->slider = &slider.AddComponent<engine::Slider>();
        root.SetActive(true);
        Frame();
        menu->slider->SetRange(1, 1);
        menu->slider->SetWholeNumbers(true);
        menu->Hide();
    }

    /// The tooltip, and the cell in which the weapon's modification buttons show its sight.
    void BuildTooltip() {
        auto& root = scene_->CreateObject("Tooltip");
        root.SetActive(false);
        tooltip = &root.AddComponent<ItemToolTip>();
        tooltip->inventorySystemController = controller;
        moduleCell = &root.CreateChild("SightCell").AddComponent<ItemSlot>();
        root.SetActive(true);
        Frame();
    }

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    std::vector<BaseItemSlot*> AllCells() {
        std::vector<BaseItemSlot*> cells;
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) cells.push_back(cell);
        for (EquipmentSlot* cell : equipment->EquipmentSlots()) cells.push_back(cell);
        return cells;
    }
    BaseItemSlot* AnyCell() {
        auto cells = AllCells();
        return cells[static_cast<std::size_t>(Roll(static_cast<int>(cells.size())))];
    }
    BaseItemSlot* AnyFilledCell() {
        std::vector<BaseItemSlot*> filled;
        for (BaseItemSlot* cell : AllCells())
            if (cell->HasItem()) filled.push_back(cell);
        return filled.empty() ? nullptr : filled[static_cast<std::size_t>(Roll(static_cast<int>(filled.size())))];
    }

    std::string DragAnyToAny() {
        BaseItemSlot* from = AnyFilledCell();
        if (!from) return {};
        engine::PointerEvent event;
        auto& source = static_cast<ItemSlot&>(*from);
        source.OnBeginDrag(event);
        static_cast<ItemSlot&>(*AnyCell()).OnDrop(event);
        source.OnEndDrag(event);
        return {};
    }
    std::string ReleaseOnDropArea() {
        BaseItemSlot* from = AnyFilledCell();
        if (!from) return {};
        DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(from);
        controller->DropItemOutsideUI();
        DragAndDropManager::Instance()->SetCurrentDraggableItemSlot(nullptr);
        return {};
    }
    std::string Split() {
        std::vector<ItemSlot*> stacks;
        for (ItemSlot* cell : inventory->GetOnlyInventoryItemSlots())
            if (cell->Amount() > 1) stacks.push_back(cell);
        if (stacks.empty()) return {};
        ItemSlot* cell = stacks[static_cast<std::size_t>(Roll(static_cast<int>(stacks.size())))];
        menu->ShowMenu(cell, inventory->GetFreeSlot());
        menu->slider->SetValue(static_cast<float>(1 + Roll(cell->Amount() - 1)));
        if (Roll(5) == 0)
            menu->Hide();
        else
            menu->OnClick_DropItem();
        return {};
    }
    std::string EquipByButton() {
        BaseItemSlot* cell = AnyFilledCell();
        if (auto wearable = cell ? std::dynamic_pointer_cast<WearableItem>(cell->GetItem()) : nullptr)
            controller->Equip(wearable);
        return {};
    }
    std::string UnequipByButton() {
        controller->UnequipByButton(
            &Worn(static_cast<std::size_t>(Roll(static_cast<int>(equipment->EquipmentSlots().size())))));
        return {};
    }
    std::string UseQuick() {
        auto& cell = static_cast<UsableItemSlot&>(Cell(static_cast<std::size_t>(kBag + Roll(kQuick))));
        if (!cell.HasItem()) return {};
        std::string id = cell.GetItem()->ID();
        cell.UseFunction();
        return id;
    }
    std::string SelectWeapon() {
        const std::size_t slots[] = {3, 4, 5, 6};
        const int pick = Roll(5);
        equipment->SetActiveWeaponSlot(pick == 4 ? nullptr : &Worn(slots[pick]));
        return {};
    }

    /// A carried weapon picked at random, with its cell; nullptr when none is carried.
    BaseItemSlot* AnyWeaponCell(bool withSight) {
        std::vector<BaseItemSlot*> cells;
        for (BaseItemSlot* cell : AllCells())
            if (auto* weapon = dynamic_cast<const Weapon*>(cell->GetItem().get());
                weapon && (!withSight || weapon->Sight))
                cells.push_back(cell);
        return cells.empty() ? nullptr : cells[static_cast<std::size_t>(Roll(static_cast<int>(cells.size())))];
    }
    std::string Unload() {
        if (BaseItemSlot* cell = AnyWeaponCell(false)) {
            tooltip->ShowToolTip(cell);
            tooltip->OnClickUnload();
            tooltip->HideToolTip();
        }
        TakeErrors();  // a bag without room says so
        return {};
    }
    std::string DetachSight() {
        BaseItemSlot* cell = AnyWeaponCell(true);
        if (!cell) return {};
        // As the weapon's sight button opens it: the sight in its own cell, which knows the weapon's cell.
        auto sight =
            std::const_pointer_cast<SightModule>(std::dynamic_pointer_cast<const Weapon>(cell->GetItem())->Sight);
        sight->CurrentWeaponSlot = cell;
        moduleCell->SetItem(sight);
        moduleCell->SetAmount(1);
        tooltip->ActivateUnequipModuleButton();
        tooltip->ShowToolTip(moduleCell);
        tooltip->OnClickUnequipModule();
        Frame();
        tooltip->HideToolTip();
        moduleCell->SetItem(nullptr);
        moduleCell->SetAmount(0);
        TakeErrors();
        return {};
    }

    Tally Count() {
        Tally tally;
        std::set<const Item*> seen;
        CountCells(AllCells(), tally, seen);
        if (worldCells) CountCells(worldCells(), tally, seen);
        tally.money = RoundToEvenInt(stats->Bruble.Value());
        return tally;
    }
    /// Counts what the cells hold into the tally; an item seen before in another cell is a fault.
    static void CountCells(const std::vector<BaseItemSlot*>& cells, Tally& tally, std::set<const Item*>& seen) {
        for (BaseItemSlot* cell : cells) {
            const auto& item = cell->GetItem();
            if (!item) {
                EXPECT_EQ(cell->Amount(), 0);
                continue;
            }
            EXPECT_TRUE(seen.insert(item.get()).second) << item->ID() << " is held by two cells";
            EXPECT_GE(cell->Amount(), 1);
            EXPECT_LE(cell->Amount(), item->maximumStacks) << item->ID();
            tally.units[item->ID()] += cell->Amount();
            if (dynamic_cast<const Ammo*>(item.get())) tally.rounds += cell->Amount();
            // A detector's charge is its own: it may neither grow nor fade while it moves or is stored.
            if (const auto* detector = dynamic_cast<const Detector*>(item.get()))
                tally.units[item->ID() + " charge"] += detector->Charge;
            if (const auto* weapon = dynamic_cast<const Weapon*>(item.get())) {
                tally.rounds += static_cast<int>(weapon->Ammo.x);
                if (weapon->ammoType) tally.units[weapon->ammoType->ID()] += static_cast<int>(weapon->Ammo.x);
                if (weapon->Sight) tally.units[weapon->Sight->ID()] += 1;
            }
        }
    }

    /// Fills the bag, leaving `free` cells empty, from a seeded mix of every kind of item.
    void Stock(int free) {
        auto rifleTemplate = ItemDatabase::GetItemReference("rifle");
        auto weapon = [&](std::string_view id, float skill, int loaded) {
            auto item = Copy<Weapon>(id);
            item->artDescKey = item->itemName;
            item->RequiredSkill = skill;
            item->Ammo.x = static_cast<float>(loaded);
            item->ammoType = std::dynamic_pointer_cast<const Ammo>(ItemDatabase::GetItemReference("ammo_r56"));
            return item;
        };
        const std::vector<std::function<void(ItemSlot&)>> kinds = {
            [&](ItemSlot& cell) { Put(cell, "ammo_r56", 1 + Roll(30)); },
            [&](ItemSlot& cell) {
                std::static_pointer_cast<UsableItem>(Put(cell, "bandage", 1 + Roll(10)))->IsConsumable = true;
            },
            [&](ItemSlot& cell) { Put(cell, "part_plate", 1 + Roll(10)); },
            [&](ItemSlot& cell) { Put(cell, "helmet"); },
            [&](ItemSlot& cell) { Put(cell, "vest"); },
            [&](ItemSlot& cell) { Put(cell, "artifact"); },
            [&](ItemSlot& cell) { Put(cell, "talisman"); },
            [&](ItemSlot& cell) { std::static_pointer_cast<Detector>(Put(cell, "detector"))->Charge = Roll(100); },
            [&](ItemSlot& cell) { Put(cell, "anvil"); },
            [&](ItemSlot& cell) {
                cell.SetItem(weapon("rifle", 0, Roll(31)));
                cell.SetAmount(1);
            },
            [&](ItemSlot& cell) {
                cell.SetItem(weapon("rifle", 99, Roll(31)));  // beyond the player's skill
                cell.SetAmount(1);
            },
            [&](ItemSlot& cell) {
                cell.SetItem(weapon("pistol", 0, Roll(9)));
                cell.SetAmount(1);
            },
            [&](ItemSlot& cell) {
                auto sight = Copy<SightModule>("sight");
                sight->UsedBy = {std::static_pointer_cast<const Weapon>(rifleTemplate)};
                sight->maximumStacks = 2;
                cell.SetItem(sight);
                cell.SetAmount(1 + Roll(2));
            },
        };
        for (int i = 0; i < kBag - free; ++i)
            kinds[static_cast<std::size_t>(Roll(static_cast<int>(kinds.size())))](Cell(static_cast<std::size_t>(i)));
        for (int i = 0; i < kQuick - 1; ++i) {
            auto bandage = std::static_pointer_cast<UsableItem>(
                Put(Cell(static_cast<std::size_t>(kBag + i)), "bandage", 1 + Roll(10)));
            bandage->IsConsumable = true;
        }
        Put(Worn(0), "helmet");
        auto worn = weapon("rifle", 0, 12);
        Worn(3).SetItem(worn);
        Worn(3).SetAmount(1);
    }

    void Run(unsigned seed, int free, int count) {
        random.seed(seed);
        Stock(free);
        Tally expected = Count();
        ASSERT_FALSE(HasFailure());
        std::vector<int> weights;
        for (const Gesture& gesture : gestures) weights.push_back(gesture.weight);
        std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
        for (int step = 0; step < count; ++step) {
            const Gesture& gesture = gestures[choose(random)];
            if (gesture.allowed && !gesture.allowed()) {
                --step;
                continue;
            }
            const std::string mayUse = gesture.act();
            // What the gesture traded: units for money, or money for units.
            expected.Add(change, 1);
            change = {};
            std::erase_if(expected.units, [](const auto& entry) { return entry.second == 0; });
            Tally now = Count();
            if (!mayUse.empty() && now.units[mayUse] == expected.units[mayUse] - 1) {
                ++used;
                // A use takes one unit of what was used, and nothing else.
                expected.units[mayUse] -= 1;
                if (expected.units[mayUse] == 0) expected.units.erase(mayUse);
            }
            std::erase_if(now.units, [](const auto& entry) { return entry.second == 0; });
            ASSERT_EQ(now, expected) << "seed " << seed << ", gesture " << step << " (" << gesture.name << ")\n"
                                     << "now:      " << Describe(now) << "\nexpected: " << Describe(expected);
            ASSERT_FALSE(HasFailure()) << "seed " << seed << ", gesture " << step << " (" << gesture.name << ")";
        }
    }

    std::vector<Gesture> gestures;
    /// The world cells whose items the character owns, counted beside its own.
    std::function<std::vector<BaseItemSlot*>()> worldCells;
    /// What the last gesture changed by a deal; Run takes it into the expected tally.
    Tally change;
    std::mt19937 random;
    int used = 0;
    ItemSeparationMenu* menu = nullptr;
    ItemToolTip* tooltip = nullptr;
    ItemSlot* moduleCell = nullptr;
};

TEST_F(RandomGesturesTest, AFullBagNeverMakesOrLosesAnItemOrARound) {
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        Run(seed, 0, 2500);
        EXPECT_GT(used, 0);
        inventory->Clear();
        equipment->Clear();
    }
}

TEST_F(RandomGesturesTest, ANearlyFullBagNeverMakesOrLosesAnItemOrARound) {
    for (unsigned seed : {21u, 22u}) {
        SCOPED_TRACE(seed);
        Run(seed, 1 + static_cast<int>(seed % 2), 2500);
        inventory->Clear();
        equipment->Clear();
    }
}

/// The same gestures beside the world of a camp: a crate, the character's footlocker and the common chest in the
/// container window, a weapon rack, a sidearm rack and a range rack in the stand window, and a trader's window.
/// What lies in the crate, the footlocker, the chest and on the two racks is the character's as much as what it
/// carries. A deal turns the units of the deal area into money at the window's price, or money into units: the
/// trader's goods are endless and count for nothing until bought. The range rack is an endless source too: what
/// is taken from it becomes the character's, and it never takes anything of the character's. Closing the
/// footlocker, the chest or a rack saves it and the character's file; now and then the game starts again right
/// then, and the character, the footlocker, the chest and the racks read back what was saved. At some of those
/// new starts another character plays on with what was carried, one who never used the chest or the racks: they
/// are shared by every character, so it finds them as the first left them, and its saves keep them.
class WorldGesturesTest : public RandomGesturesTest {
protected:
    enum class Open { nothing, crate, footlocker, rack, trade, range, sidearms, chest };

    WorldGesturesTest() {
        ShapeTemplates();
        BuildContainerWindow();
        BuildStandWindow();
        BuildTradeWindow();
        Frame();
        stats->Bruble.SetValue(5000);
        worldCells = [this] { return WorldCells(); };
        for (Gesture& gesture : gestures) gesture.allowed = [this] { return open == Open::nothing; };
        const auto in = [this](Open which) { return [this, which] { return open == which; }; };
        const auto inContainer = [this] {
            return open == Open::crate || open == Open::footlocker || open == Open::chest;
        };
        const auto onRack = [this] { return open == Open::rack || open == Open::sidearms; };
        const auto none = [] { return std::string(); };
        gestures.insert(
            gestures.end(),
            {
                {"close what is open, and open something", 4, [this] { return Switch(); }},
                {"drag between the container and the bag", 8, [this] { return DragBetween(stash->UsableSlots()); },
                 inContainer},
                {"take all from the container", 1,
                 [this, none] {
                     stash->OnClick_GetAllItems();
                     return none();
                 },
                 inContainer},
                {"put all into the container", 1,
                 [this, none] {
                     stash->OnClick_PutAllItems();
                     return none();
                 },
                 inContainer},
                {"drag between the rack and the bag", 6, [this] { return DragBetween(standWindow->UsableSlots()); },
                 onRack},
                {"take all from the rack", 1,
                 [this, none] {
                     standWindow->OnClick_GetAllItems();
                     return none();
                 },
                 onRack},
                {"put all onto the rack", 1,
                 [this, none] {
                     standWindow->OnClick_PutAllItems();
                     return none();
                 },
                 onRack},
                {"drag between the range rack and the bag", 6,
                 [this] { return FromRange([this] { DragBetween(standWindow->UsableSlots()); }); }, in(Open::range)},
                {"take all from the range rack", 1,
                 [this] { return FromRange([this] { standWindow->OnClick_GetAllItems(); }); }, in(Open::range)},
                {"put all onto the range rack", 1,
                 [this] { return FromRange([this] { standWindow->OnClick_PutAllItems(); }); }, in(Open::range)},
                {"drag in the trade window", 10, [this] { return DragInTradeWindow(); },
                 [this] { return open == Open::trade && !menu->IsShown(); }},
                {"answer the amount dialog", 6, [this] { return AnswerAmountDialog(); },
                 [this] { return open == Open::trade && menu->IsShown(); }},
                {"buy or sell on the tooltip", 2, [this] { return TooltipDeal(); },
                 [this] { return open == Open::trade && !menu->IsShown(); }},
                {"press the deal button", 4, [this] { return MakeDeal(); },
                 [this] { return open == Open::trade && !menu->IsShown(); }},
                {"cancel a purchase", 1,
                 [this, none] {
                     tradeWindow->CancelBuyDeal();
                     return none();
                 },
                 [this] { return open == Open::trade && tradeFlags->IsBuying && !menu->IsShown(); }},
                {"wait for the pricing pass", 2,
                 [this, none] {
                     Advance(0.15);
                     return none();
                 },
                 in(Open::trade)},
            });
    }

    static Item& Template(std::string_view id) { return const_cast<Item&>(*ItemDatabase::GetItemReference(id)); }

    /// The templates as the stock of the bag makes its items (ammunition in the weapons, sights that fit the
    /// rifle, bandages used up), so that an item read back from a save is the item that was saved; and prices.
    void ShapeTemplates() {
        auto ammo = std::dynamic_pointer_cast<const Ammo>(ItemDatabase::GetItemReference("ammo_r56"));
        for (const char* id : {"rifle", "pistol"}) {
            auto& weapon = static_cast<Weapon&>(Template(id));
            weapon.ammoType = ammo;
            weapon.artDescKey = weapon.itemName;
        }
        auto& sight = static_cast<SightModule&>(Template("sight"));
        sight.maximumStacks = 2;
        sight.UsedBy = {std::static_pointer_cast<const Weapon>(ItemDatabase::GetItemReference("rifle"))};
        static_cast<UsableItem&>(Template("bandage")).IsConsumable = true;
        const std::pair<const char*, std::pair<int, int>> prices[] = {
            {"ammo_r56", {12, 5}}, {"bandage", {40, 15}},    {"part_plate", {30, 9}}, {"helmet", {450, 0}},
            {"vest", {700, 0}},    {"artifact", {900, 300}}, {"talisman", {300, 80}}, {"detector", {600, 0}},
            {"anvil", {5, 2}},     {"rifle", {1300, 0}},     {"pistol", {500, 0}},    {"sight", {350, 110}},
        };
        for (const auto& [id, price] : prices) {
            Template(id).BuyPrice = price.first;
            Template(id).SellPrice = price.second;
        }
    }

    void BuildContainerWindow() {
        stash = &testing_support::MakeContainerWindow(*scene_, 8);
        crate = &MakeContainer<PlayerContainer>("Crate", 6);
        footlocker = &MakeContainer<PlayerContainer>("Footlocker", 4);
        chest = &MakeContainer<PlayerContainer>("Chest", 4);
        for (PlayerContainer* stashed : {footlocker, chest}) {
            stashed->isPersonalStash = true;
            for (ItemSlot* cell : stashed->GetContainerSlot()) cell->ItemSlotType = ItemSlotType::personalStash;
        }
        personal = &footlocker->Owner().AddComponent<PersonalStash>();
        personal->playerContainer = footlocker;
        personal->Sector = "Sector_13";
        common = &chest->Owner().AddComponent<CommonStash>();
        common->commonContainer = chest;
    }
    void BuildStandWindow() {
        standWindow = &testing_support::MakeStandWindow(*scene_, 6, controller);
        rack = &MakeContainer<CollectionStand>("Rack", 4);
        rack->isMain = true;
        sidearms = &MakeContainer<CollectionStand>("Sidearms", 4);
        range = &MakeContainer<ShootingRangeStand>("Range", 3);
        for (const char* id : {"pistol", "detector", "pistol"})
            range->weaponList.push_back(std::dynamic_pointer_cast<const Weapon>(ItemDatabase::GetItemReference(id)));
    }
    void BuildTradeWindow() {
        tradeWindow = &testing_support::MakeTradeWindow(*scene_, 6, 3, kBag, controller);
        tradeFlags = tradeWindow->tradePanelController.Get();
        tradeWindow->OnTradeDone.Add(&CountDeal);
        deals = 0;
        trader = &testing_support::MakeTrader(*scene_);
    }

    template <class T>
    T& MakeContainer(const std::string& name, int ownCells) {
        return testing_support::MakeWorldContainer<T>(scene_->CreateObject(name), ownCells, stash, controller);
    }

    /// The cells of the containers, each the window's while it is shown there; the trade window's cells are
    /// mirrors of the bag, the trader's goods and the pending deal, none of them the character's own.
    std::vector<BaseItemSlot*> WorldCells() {
        std::vector<BaseItemSlot*> cells;
        for (PlayerContainer* container : Owned())
            for (ItemSlot* cell : container->ItemSlots()) cells.push_back(cell);
        return cells;
    }
    /// The world containers whose items are the character's.
    std::vector<PlayerContainer*> Owned() const { return {crate, footlocker, chest, rack, sidearms}; }

    /// A gesture on the range rack: what leaves the rack comes to the character; the rack never gains a unit.
    std::string FromRange(const std::function<void()>& gesture) {
        const Tally before = RangeHolds();
        gesture();
        const Tally after = RangeHolds();
        for (const auto& [id, count] : after.units)
            EXPECT_LE(count, before.units.count(id) ? before.units.at(id) : 0) << id << " went onto the range rack";
        change.Add(before, 1);
        change.Add(after, -1);
        if (after.units != before.units) ++takenFromRange;
        return {};
    }
    Tally RangeHolds() {
        Tally tally;
        std::set<const Item*> seen;
        std::vector<BaseItemSlot*> cells;
        for (ItemSlot* cell : range->ItemSlots()) cells.push_back(cell);
        CountCells(cells, tally, seen);
        return tally;
    }

    static void Pointer(BaseItemSlot& from, BaseItemSlot& to) { testing_support::DragByPointer(from, to); }
    template <class Cell>
    Cell* AnyOf(const std::vector<Cell*>& cells, bool filled) {
        std::vector<Cell*> fit;
        for (Cell* cell : cells)
            if (!filled || cell->HasItem()) fit.push_back(cell);
        return fit.empty() ? nullptr : fit[static_cast<std::size_t>(Roll(static_cast<int>(fit.size())))];
    }

    std::string Switch() {
        menu->Hide();  // an amount dialog goes with its window
        const Open closed = open;
        switch (open) {
            case Open::crate:
            case Open::footlocker:
                stash->CloseContainer();
                break;
            case Open::rack:
            case Open::sidearms:
            case Open::range:
                standWindow->CloseContainer();
                break;
            case Open::chest:
                stash->CloseContainer();
                break;
            case Open::trade:
                tradeWindow->OnClose();  // whatever deal is pending
                break;
            case Open::nothing:
                break;
        }
        open = Open::nothing;
        // Closing the footlocker, the chest or a rack saves the character's file and its own: all that it owns is
        // stored then (and only then, for what it carries and wears may change unsaved at other moments).
        const bool saved =
            closed == Open::footlocker || closed == Open::chest || closed == Open::rack || closed == Open::sidearms;
        if (saved && Roll(2) == 0) StartAgain();
        if (HasFatalFailure()) return {};
        const auto next = static_cast<Open>(Roll(8));
        if (next == Open::crate || next == Open::footlocker || next == Open::chest) {
            (next == Open::crate ? crate : next == Open::footlocker ? footlocker : chest)->Use(character);
            if (stash->IsShowing()) open = next;
        } else if (next == Open::rack || next == Open::sidearms || next == Open::range) {
            PlayerContainer* stand = range;
            if (next != Open::range) stand = next == Open::rack ? rack : sidearms;
            stand->Use(character);
            if (standWindow->IsShowing()) open = next;
        } else if (next == Open::trade) {
            tradeWindow->ShowTradeWindow(trader);
            FillStock();
            open = next;
        }
        return {};
    }
    /// The game starts again: the character takes its bag, equipment and money from its file, the footlocker
    /// its list there, and the chest and the racks what the common file holds; the range rack is full again.
    /// Now and then another character plays on with the bag, the equipment, the money and the footlocker's list
    /// of the first, and no list of the chest or the racks of its own. The crate keeps what it holds.
    void StartAgain() {
        const std::string path = SaveLoad::GetSaveFilePath(LoadResources::CurrentSessionData()->CharacterName);
        ASSERT_TRUE(data.Exists(path));
        std::optional<SessionData> stored = SaveLoad::ReadSaveText(data.ReadText(path));
        ASSERT_TRUE(stored);
        if (Roll(3) == 0) {
            stored->CharacterName = stored->CharacterName == "Tester" ? "Other" : "Tester";
            stored->CommonStashInventory.reset();
            stored->MainStandWeaponData.reset();
            stored->AdditiveStandWeaponData.reset();
            ++otherCharacters;
        }
        auto restarted = std::make_shared<SessionData>(std::move(*stored));
        LoadResources::SetCurrentSessionData(restarted);
        PlayerFactory::SetLocalCharacter(character);  // loads the bag and the equipment
        for (int i = 0; i < 600 && controller->IsLoading; ++i) Frame();
        ASSERT_FALSE(controller->IsLoading);
        stats->Bruble.SetValue(static_cast<float>(restarted->stats.rubles));
        // A new start builds the footlocker, the chest and the racks empty, as they are authored, before they read.
        for (PlayerContainer* container : std::vector<PlayerContainer*>{footlocker, chest, rack, sidearms})
            for (ItemSlot* cell : container->GetContainerSlot()) {
                cell->SetItem(nullptr);
                cell->SetAmount(0);
            }
        personal->LoadPersonalStashInventory(restarted.get());
        const std::optional<SessionData> shared = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath());
        const SessionData* sharedRecord = shared ? &*shared : nullptr;
        rack->LoadCollectionStandInventory(sharedRecord);
        sidearms->LoadCollectionStandInventory(sharedRecord);
        common->LoadCommonStashInventory(sharedRecord);
        range->LoadCollectionStandInventory(nullptr);
        ++restarts;
        for (ItemSlot* cell : sidearms->GetContainerSlot())
            if (dynamic_cast<const Detector*>(cell->GetItem().get())) ++detectorsOnSidearmsAtRestart;
        for (ItemSlot* cell : chest->GetContainerSlot())
            if (cell->HasItem()) ++inChestAtRestart;
        for (PlayerContainer* container : {footlocker, static_cast<PlayerContainer*>(rack)})
            for (ItemSlot* cell : container->GetContainerSlot())
                if (cell->HasItem()) {
                    ++stashedAtRestart;
                    return;
                }
    }
    /// The trader's goods: a full stack of each, new at every opening.
    void FillStock() {
        const char* goods[] = {"ammo_r56", "bandage", "helmet", "rifle", "sight", "part_plate"};
        const std::vector<ItemSlot*> cells = tradeWindow->NpcCells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto good = ItemDatabase::GetItemCopy(goods[i % std::size(goods)]);
            cells[i]->SetItem(good);
            cells[i]->SetAmount(good->maximumStacks);
        }
    }

    /// A drag from a cell of the window onto one of the bag (or the other way, or within the window).
    std::string DragBetween(const std::vector<ItemSlot*>& window) {
        std::vector<ItemSlot*> bag = inventory->GetInventoryAndUsableItemSlots();
        const int way = Roll(3);
        ItemSlot* from = AnyOf(way == 1 ? bag : window, true);
        ItemSlot* to = AnyOf(way == 0 ? bag : window, false);
        if (from && to) Pointer(*from, *to);
        return {};
    }

    std::string DragInTradeWindow() {
        const std::vector<ItemSlot*> areas[] = {tradeWindow->NpcCells(), tradeWindow->TradeCells(),
                                                tradeWindow->PlayerCells()};
        ItemSlot* from = AnyOf(areas[Roll(3)], true);
        ItemSlot* to = AnyOf(areas[Roll(3)], false);
        if (from && to) Pointer(*from, *to);
        return {};
    }
    std::string AnswerAmountDialog() {
        const BaseItemSlot* offered = menu->currentSlot.Get();
        const int roll = Roll(4);
        if (roll == 0 || !offered || !offered->HasItem()) {
            menu->Hide();  // cancelled
        } else if (roll == 1) {
            menu->OnClick_DropAllItems();
        } else {
            menu->slider->SetValue(static_cast<float>(1 + Roll(offered->Amount())));
            menu->OnClick_DropItem();
        }
        return {};
    }
    std::string TooltipDeal() {
        const bool buy = Roll(2) == 0;
        if (ItemSlot* cell = AnyOf(buy ? tradeWindow->NpcCells() : tradeWindow->PlayerCells(), true)) {
            tooltip->ShowToolTip(cell);
            if (buy)
                tooltip->OnClickBuy();
            else
                tooltip->OnClickSell();
            tooltip->HideToolTip();
        }
        return {};
    }
    /// The deal button, with what the deal should change: the goods of the deal area (a weapon with its rounds
    /// and sight) leave the character for the window's price, or come to it for that price.
    std::string MakeDeal() {
        const bool selling = tradeFlags->IsSelling;
        Tally goods;
        std::set<const Item*> seen;
        std::vector<BaseItemSlot*> dealCells;
        for (ItemSlot* cell : tradeWindow->TradeCells()) dealCells.push_back(cell);
        CountCells(dealCells, goods, seen);
        // The window's price: what a sale earns, or (negative) what a purchase costs.
        const int price = RoundToEvenInt(tradeWindow->PriceTradeArea());
        goods.money = selling ? -price : price;
        const int before = deals;
        tradeWindow->TryDeal();
        if (deals == before) return {};
        change.Add(goods, selling ? -1 : 1);
        ++(selling ? sales : purchases);
        return {};
    }

    /// Closes what is open and empties the bag, the equipment and the containers, with the saves.
    void Reset() {
        menu->Hide();
        stash->CloseContainer();
        standWindow->CloseContainer();
        tradeWindow->OnClose();
        open = Open::nothing;
        inventory->Clear();
        equipment->Clear();
        for (PlayerContainer* container : Owned())
            for (ItemSlot* cell : container->GetContainerSlot()) {
                cell->SetItem(nullptr);
                cell->SetAmount(0);
            }
        personal->SaveItems();
        common->SaveItems();
        rack->SaveItems();
        sidearms->SaveItems();
    }

    static void CountDeal() { ++deals; }
    static inline int deals = 0;

    StashUI* stash = nullptr;
    PlayerContainer* crate = nullptr;
    PlayerContainer* footlocker = nullptr;
    PersonalStash* personal = nullptr;
    PlayerContainer* chest = nullptr;
    CommonStash* common = nullptr;
    CollectionStandUI* standWindow = nullptr;
    CollectionStand* rack = nullptr;
    CollectionStand* sidearms = nullptr;
    ShootingRangeStand* range = nullptr;
    TradePanel* tradeWindow = nullptr;
    TradePanelController* tradeFlags = nullptr;
    NPC* trader = nullptr;
    Open open = Open::nothing;
    int sales = 0;
    int purchases = 0;
    int restarts = 0;
    /// New starts at which the footlocker or the rack read back something.
    int stashedAtRestart = 0;
    /// New starts as another character, detectors read back onto the sidearm rack, and items read back into the
    /// chest.
    int otherCharacters = 0;
    int detectorsOnSidearmsAtRestart = 0;
    int inChestAtRestart = 0;
    /// Range-rack gestures that gave the character something.
    int takenFromRange = 0;
};

TEST_F(WorldGesturesTest, ContainersStandsAndTradeNeverMakeOrLoseAnItemARoundOrACoin) {
    for (unsigned seed : {31u, 32u, 33u}) {
        SCOPED_TRACE(seed);
        Run(seed, static_cast<int>(seed % 3), 3000);
        Reset();
    }
    // The gestures reached every part: deals both ways, weapons taken from the range rack, and new starts (some
    // as another character) that read back the character's file, the footlocker, the chest and the racks with
    // something in them, detectors on the sidearm rack among it.
    EXPECT_GT(sales, 0);
    EXPECT_GT(purchases, 0);
    EXPECT_GT(restarts, 0);
    EXPECT_GT(stashedAtRestart, 0);
    EXPECT_GT(otherCharacters, 0);
    EXPECT_GT(detectorsOnSidearmsAtRestart, 0);
    EXPECT_GT(inChestAtRestart, 0);
    EXPECT_GT(takenFromRange, 0);
}

}  // namespace
}  // namespace greyfen
