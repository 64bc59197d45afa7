#include "core/events/global_events.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/tooltip/item_tool_tip.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// What the character carries, counted by template: every unit in the bag, the quick-use row and the
/// equipment, the modules mounted on weapons, and the rounds, loose and in the weapons' magazines (a loaded
/// round counts as a unit of its ammunition too, so that unloading changes no count).
struct Tally {
    std::map<std::string, int> units;
    int rounds = 0;
    friend bool operator==(const Tally&, const Tally&) = default;
};

std::string Describe(const Tally& tally) {
    std::string text = "rounds " + std::to_string(tally.rounds);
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
        for (BaseItemSlot* cell : AllCells()) {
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
            if (const auto* weapon = dynamic_cast<const Weapon*>(item.get())) {
                tally.rounds += static_cast<int>(weapon->Ammo.x);
                if (weapon->ammoType) tally.units[weapon->ammoType->ID()] += static_cast<int>(weapon->Ammo.x);
                if (weapon->Sight) tally.units[weapon->Sight->ID()] += 1;
            }
        }
        return tally;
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
            [&](ItemSlot& cell) { Put(cell, "detector"); },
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
            const std::string mayUse = gesture.act();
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

}  // namespace
}  // namespace greyfen
