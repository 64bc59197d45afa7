/*
 * Checks the buttons that a weapon's tooltip offers for its mounted sight and launcher, and the
 * way from the weapon to a module and back. Setting the buttons for a weapon slot fills the module
 * slots and registers press handlers; a press opens the tooltip on the module and hooks the exit
 * button, whose press returns to the weapon. The handlers live on buttons that are reused for one
 * weapon after another, so the tests count listeners as well as looking at what is shown.
 */
#include "ui/weapon_modules/weapon_modification_buttons.h"

#include "core/text/localize.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "inventory/item_slot.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "player/weapon_views/weapon_views_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class WeaponModificationButtonsTest : public testing_support::WeaponViewsTest {
protected:
    WeaponModificationButtonsTest() {
        auto& root = scene_->CreateObject("Tooltip");
        tooltip = &root.AddComponent<ItemToolTip>();
        tooltip->exitButton = &root.CreateChild("Exit").AddComponent<engine::Button>();
        auto& holder = scene_->CreateObject("Modules");
        buttons = &holder.AddComponent<WeaponModificationButtons>();
        buttons->itemTooltip = tooltip;
        // Builds the same set twice: a button with a label, and a slot beside it that will hold
        // the module.
        for (auto* kind : {"Sight", "Launcher"}) {
            auto& object = holder.CreateChild(kind);
            auto* button = &object.AddComponent<engine::Button>();
            auto* text = &object.CreateChild("Label").AddComponent<engine::UiText>();
            auto* slot = &holder.CreateChild(std::string(kind) + "Slot").AddComponent<ItemSlot>();
            slot->ItemSlotType = ItemSlotType::module;
            if (std::string(kind) == "Sight") {
                // One button serves as both the plain and the confirmed one, so its active flag
                // and listener count reflect what is done through either field.
                buttons->SightButton = buttons->SightButtonConfirmed = button;
                buttons->SightButtonText = text;
                buttons->sightSlot = slot;
            } else {
                buttons->LauncherButton = buttons->LauncherButtonConfirmed = button;
                buttons->LauncherButtonText = text;
                buttons->launcherSlot = slot;
            }
        }
        Frame();
    }

    // Puts the weapon into a slot of its own. The tests keep their shared pointer, so they can
    // compare the slot's modules with the weapon's.
    ItemSlot& WeaponSlot(std::shared_ptr<Item> item) {
        auto& slot = scene_->CreateObject("Cell").AddComponent<ItemSlot>();
        slot.SetItem(std::move(item));
        slot.SetAmount(1);
        return slot;
    }
    void Show(BaseItemSlot& slot) {
        buttons->SetLauncherButton(&slot);
        buttons->SetSightButton(&slot);
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->Owner().ActiveSelf(); }

    ItemToolTip* tooltip = nullptr;
    WeaponModificationButtons* buttons = nullptr;
};

TEST_F(WeaponModificationButtonsTest, AWeaponShowsOneButtonPerMountedModule) {
    auto armed = WeaponCopy("rifle", true, true);
    ItemSlot& slot = WeaponSlot(armed);
    Show(slot);
    EXPECT_TRUE(Shown(buttons->SightButton));
    EXPECT_TRUE(Shown(buttons->LauncherButton));
    EXPECT_EQ(buttons->SightButtonText->Text(), "<color=green>+" + L::Localize("Stuff.Dot") + "</color>\n");
    EXPECT_EQ(buttons->LauncherButtonText->Text(), "<color=green>+" + L::Localize("Stuff.Tube") + "</color>\n");
    EXPECT_EQ(buttons->sightSlot->GetItem().get(), armed->Sight.get());
    EXPECT_EQ(buttons->launcherSlot->GetItem().get(), armed->Launcher.get());
    // The module also remembers the slot of the weapon it sits on.
    EXPECT_EQ(armed->Sight->CurrentWeaponSlot.Get(), &slot);

    // A weapon without modules shown right after one with both must clear what the first one left,
    // labels included.
    ItemSlot& bare = WeaponSlot(WeaponCopy("long"));
    Show(bare);
    EXPECT_FALSE(Shown(buttons->SightButton));
    EXPECT_FALSE(Shown(buttons->LauncherButton));
    EXPECT_EQ(buttons->SightButtonText->Text(), "");

    // Hiding the buttons empties the module slots and drops the press handlers.
    buttons->Owner().SetActive(false);
    EXPECT_FALSE(buttons->sightSlot->HasItem());
    EXPECT_TRUE(buttons->SightButton->OnClick.Empty());
}

TEST_F(WeaponModificationButtonsTest, APressOpensTheModuleOfTheWeaponShownLastAndTheExitReturnsToIt) {
    auto first = WeaponCopy("rifle", true);
    auto second = WeaponCopy("long", true);
    ItemSlot& firstSlot = WeaponSlot(first);
    ItemSlot& secondSlot = WeaponSlot(second);
    // Six calls in all, alternating between two weapons. If a call added its handler without
    // dropping the previous one, the count would be 6 and a press would also act for weapons shown
    // earlier.
    for (int i = 0; i < 3; ++i) {
        Show(firstSlot);
        Show(secondSlot);
    }
    EXPECT_EQ(buttons->SightButton->OnClick.ListenerCount(), 1u);

    buttons->TriggerSightButton();
    EXPECT_EQ(tooltip->showSlot.Get(), buttons->sightSlot.Get());
    EXPECT_EQ(tooltip->showItem.get(), second->Sight.get());
    EXPECT_EQ(tooltip->exitButton->OnClick.ListenerCount(), 1u);

    // The exit handler works once: it brings back the weapon shown last and removes itself.
    tooltip->exitButton->OnClick.Raise();
    EXPECT_EQ(tooltip->showSlot.Get(), &secondSlot);
    EXPECT_TRUE(tooltip->exitButton->OnClick.Empty());
}

// The exit button belongs to the shared tooltip, so a handler left on it after HideToolTip would
// fire when some other item's tooltip is closed and switch showSlot back to weaponSlot.
TEST_F(WeaponModificationButtonsTest, AModuleTooltipDismissedBesideItDoesNotBringTheWeaponBackAtALaterClose) {
    auto armed = WeaponCopy("rifle", true);
    ItemSlot& weaponSlot = WeaponSlot(armed);
    Show(weaponSlot);
    buttons->TriggerSightButton();
    ASSERT_EQ(tooltip->showSlot.Get(), buttons->sightSlot.Get());
    // Dismissed by a tap beside it, then another item's tooltip is opened and closed.
    tooltip->HideToolTip();
    ItemSlot& other = WeaponSlot(WeaponCopy("long"));
    tooltip->ShowToolTip(&other);
    tooltip->exitButton->OnClick.Raise();
    EXPECT_EQ(tooltip->showSlot.Get(), &other) << "the weapon's tooltip came back";
    EXPECT_TRUE(tooltip->exitButton->OnClick.Empty());
}

}  // namespace
}  // namespace greyfen
