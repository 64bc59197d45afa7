#include "app/game.h"
#include "core/saves/session_data.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene_object.h"
#include "player/appearance/doll_fixture.h"
#include "player/character/character.h"
#include "support/room_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

/// This client's copy of another player's character, dressed on a doll of the test.
class RemoteCharacterTest : public testing_support::RoomTest<testing_support::DollTest> {
protected:
    RemoteCharacterTest() {
        RegisterAllComponents();
        content.Write("templates/net/remote_player.json",
                      R"({"components": [{"type": "NetworkView"}, {"type": "Character"}]})");
        UseRooms(content.store);
    }

    /// The other player's character as it arrives here, wearing the doll of the test.
    Character* TheirCharacter() {
        OtherOpens();
        theirs = OtherMakes("remote_player");
        EngineJoins();
        engine::NetworkView* view = CopyOf(theirs);
        Character* character = view ? view->Owner().GetComponent<Character>() : nullptr;
        if (character) character->characterCustomize = doll;
        return character;
    }

    void TheyWear(const std::string& id, EquipmentType kind, int slotId) {
        SessionData::EquipmentData record;
        record.Id = id;
        record.enumId = static_cast<int>(kind);
        OtherCalls(theirs, "UpdateByEquipmentData", CallTarget::allBuffered,
                   {engine::NetValue(RecordToJson(record)), engine::NetValue(slotId)});
    }

    std::int64_t theirs = 0;
};

TEST_F(RemoteCharacterTest, WhatTheOtherPlayerWearsDressesItsCopyHere) {
    Character* character = TheirCharacter();
    ASSERT_NE(character, nullptr);
    TheyWear("cap", EquipmentType::Helmet, -1);
    TheyWear("pm", EquipmentType::AdditiveWeapon, 0);
    TheyWear("ak", EquipmentType::MainWeapon, 2);
    ASSERT_TRUE(Until([&] { return Worn().size() == 3; }));
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap", "additive0=pm", "hands=ak"));

    // Empty hands empty the copy's hands.
    TheyWear("", EquipmentType::MainWeapon, 2);
    ASSERT_TRUE(Until([&] { return Worn().size() == 2; }));
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap", "additive0=pm"));
}

TEST_F(RemoteCharacterTest, RecordsFromAnotherPlayerUnreadableOrOutOfRangeAreDropped) {
    Character* character = TheirCharacter();
    ASSERT_NE(character, nullptr);
    engine::NetworkView* view = character->View();
    ASSERT_NE(view, nullptr);

    // This client speaking for the other's character.
    SessionData::EquipmentData cap;
    cap.Id = "cap";
    cap.enumId = static_cast<int>(EquipmentType::Helmet);
    view->Call("UpdateByEquipmentData", CallTarget::all, RecordToJson(cap), -1);
    // The owner, with a slot, kind or text that no record has.
    TheyWear("cap", EquipmentType::Helmet, 40);
    SessionData::EquipmentData odd = cap;
    odd.enumId = 99;
    OtherCalls(theirs, "UpdateByEquipmentData", CallTarget::all,
               {engine::NetValue(RecordToJson(odd)), engine::NetValue(-1)});
    OtherCalls(theirs, "UpdateByEquipmentData", CallTarget::all,
               {engine::NetValue(std::string("{not json")), engine::NetValue(-1)});
    // Then one that is right, so that everything before it has surely arrived.
    TheyWear("pm", EquipmentType::AdditiveWeapon, 0);
    ASSERT_TRUE(Until([&] { return !Worn().empty(); }));
    EXPECT_THAT(Worn(), ElementsAre("additive0=pm"));
}

}  // namespace
}  // namespace greyfen
