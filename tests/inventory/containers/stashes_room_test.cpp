/*
 * Checks the common stash and a weapon stand inside a network room, where both are made from
 * templates and carry a network view. The fixture writes the templates to a content folder, the
 * room instantiates them, and Make connects the result to the container window. The test then
 * moves items, reads the common save file and looks through the calls heard over the network,
 * which must include none of the container calls.
 */
#include "app/game.h"
#include "core/saves/save_load.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/stands/collection_stand.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

// Both carry a network view, as a copy made from any template of a room does.
constexpr const char* kCommonStash = R"({"components": [{"type": "NetworkView"},
    {"type": "PlayerContainer", "slotContainer": "Slots", "isPersonalStash": true},
    {"type": "CommonStash", "commonContainer": "."}],
  "children": [{"name": "Slots", "children": [
    {"name": "C0", "components": [{"type": "ItemSlot", "ItemSlotType": "personalStash"}]},
    {"name": "C1", "components": [{"type": "ItemSlot", "ItemSlotType": "personalStash"}]}]}]})";
// The entry slotContainer names the child whose children are the cells. As a main stand with two
// cells, it can hold the rifle the test puts there.
constexpr const char* kRack = R"({"components": [{"type": "NetworkView"},
    {"type": "CollectionStand", "slotContainer": "Slots", "isMain": true}],
  "children": [{"name": "Slots", "children": [
    {"name": "C0", "components": [{"type": "ItemSlot", "ItemSlotType": "collectionStand"}]},
    {"name": "C1", "components": [{"type": "ItemSlot", "ItemSlotType": "collectionStand"}]}]}]})";

class StashesRoomTest : public testing_support::RoomTest<testing_support::ContainerTest> {
protected:
    // The types named in the templates are registered and both files written before the room
    // service gets the store, so that Make can build them by name.
    StashesRoomTest() : store_(content_.Root()) {
        RegisterAllComponents();
        content_.Write("templates/net/common_chest.json", kCommonStash);
        content_.Write("templates/net/rack.json", kRack);
        UseRooms(store_);
    }

    // Returns null when the room makes no object. Otherwise the template must contain a T, as the
    // component is used at once. Init supplies the window and the controller, which the template
    // does not name, and Serve lets the room run before the test goes on.
    template <class T>
    T* Make(const char* templateName) {
        engine::SceneObject* made = rooms_->Instantiate(templateName, {0, 0});
        if (!made) return nullptr;
        auto* container = made->GetComponent<T>();
        container->Init(stash, controller);
        Serve(5);
        return container;
    }

    // Members are built in the order of their declaration, and store_ takes its root from
    // content_, so content_ has to stay first.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(StashesRoomTest, InARoomTheCommonStashIsSavedHereAndNeitherItNorAStandSendsAnything) {
    EngineOpensOtherJoins();
    PlayerContainer* common = Make<PlayerContainer>("common_chest");
    auto* rack = Make<CollectionStand>("rack");
    ASSERT_TRUE(common && rack);

    Put(Cell(0), "bandage", 2);
    common->Use(character);
    ASSERT_TRUE(stash->IsShowing());
    Move(Cell(0), Shown(1));
    stash->CloseContainer();
    EXPECT_EQ(Held(common->GetContainerSlot()), (std::vector<std::string>{"-", "bandage x2"}));
    const auto stored = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath());
    ASSERT_TRUE(stored && stored->CommonStashInventory);
    // The list has an entry for each cell, empty ones included, so the bandages dropped on cell 1
    // are found at index 1.
    ASSERT_EQ(stored->CommonStashInventory->size(), 2u);
    EXPECT_EQ((*stored->CommonStashInventory)[1]->Id, "bandage");

    // Take-all on a stand empties this device's stand only.
    Put(Own(*rack, 1), "rifle");
    rack->GetAllItems();
    EXPECT_EQ(Cell(0).GetItem()->ID(), "rifle");
    // Gives a call time to arrive. Checked straight after the actions, an empty list would prove
    // little.
    Serve(30);
    for (const char* call : {"SyncOpenedByPlayer", "UpdateItemRPCByJSON", "UpdateEmptyItemRPC",
                             "DeleteAllItemsFromContainer", "AskContentsRPC"})
        EXPECT_TRUE(CallsHeard(call).empty()) << call;
}

}  // namespace
}  // namespace greyfen
