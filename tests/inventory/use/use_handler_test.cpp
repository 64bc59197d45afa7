/*
 * Presses the use button on a stack of five loaves and reads back how many are left and whether
 * canUse is set. The fixture adds the handler and the bread on top of the base character, and
 * Advance moves the clock between presses. Time matters here: a press inside the wait of an
 * earlier one must change nothing.
 */
#include "inventory/use/use_handler.h"

#include "core/events/global_events.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/usable_item.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class UseHandlerTest : public testing_support::StatsCharacterTest {
protected:
    UseHandlerTest() {
        handler = &scene_->CreateObject("Use").AddComponent<UseHandler>();
        content.Write("items/bread.json", R"({"type": "UsableItem", "id": "bread", "IsConsumable": true,
            "maximumStacks": 10, "Effects": [{"modifier": {"statType": "MaxHunger", "modifier": {"BaseValue": 5}}}]})");
        bread = std::dynamic_pointer_cast<UsableItem>(Put(0, "items/bread.json", 5));
    }

    /// Uses the bread as the tooltip's use button does, the use's wait over at once.
    void Press() {
        handler->StartUseRoutine(bread, *controller);
        GlobalEvents::SendOnCanShoot();
    }
    int Left() { return inventory->GetInventoryAndUsableItemSlots()[0]->Amount(); }

    UseHandler* handler = nullptr;
    std::shared_ptr<UsableItem> bread;
};

TEST_F(UseHandlerTest, PressesWithinFourSecondsUseTheItemOnce) {
    EXPECT_EQ(UseHandler::Singleton(), handler);
    Press();
    Press();
    EXPECT_EQ(Left(), 4);
    EXPECT_FALSE(handler->canUse);
    // The clock stands at 3.9 seconds, so this press still takes nothing; 0.2 more makes 4.1,
    // canUse returns and the next press goes from 4 to 3.
    Advance(3.9);
    Press();
    EXPECT_EQ(Left(), 4);
    Advance(0.2);
    EXPECT_TRUE(handler->canUse);
    Press();
    EXPECT_EQ(Left(), 3);
}

TEST_F(UseHandlerTest, TheNewestHandlerServesAndAHiddenOneIsReadyWhenShownAgain) {
    Press();
    // No time passes after the press, so hiding and showing the object is what makes canUse true,
    // not the end of the wait.
    handler->Owner().SetActive(false);
    handler->Owner().SetActive(true);
    EXPECT_TRUE(handler->canUse);
    auto& newer = scene_->CreateObject("Newer").AddComponent<UseHandler>();
    EXPECT_EQ(UseHandler::Singleton(), &newer);
}

}  // namespace
}  // namespace greyfen
