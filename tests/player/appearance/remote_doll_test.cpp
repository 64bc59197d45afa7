/*
 * Checks in a networked room that a change of this player's equipment alters only this player's
 * own figure. The fixture writes a small figure template, registers its component types and binds
 * one CharacterEquipment into the project context, where every doll made here gets it. The test
 * then has another player's figure and its own side by side and raises one equipment event that
 * both could hear.
 */
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "player/appearance/character_customize.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace greyfen {
namespace {

// The names are the type strings used in the figure template, so a component added to the template
// has to be registered here as well.
engine::ComponentRegistry& Registry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<engine::SpriteRenderer>("SpriteRenderer");
        made.Register<CharacterCustomize>("CharacterCustomize");
    });
}

/// A character's doll in a room: the scene's equipment is this player's, and every doll made here is injected
/// with it.
class RemoteDollTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    RemoteDollTest() : store_(content_.Root()) {
        // The helmet reference points at the SpriteRenderer on the figure's own object, so the
        // figure needs no children.
        content_.Write("templates/net/figure.json",
                       R"({"components": [{"type": "NetworkView"}, {"type": "SpriteRenderer"},
                                          {"type": "CharacterCustomize", "helmet": ".#SpriteRenderer"}]})");
        engine_.ProjectContext().Bind(Registry());
        auto& gear = scene_->CreateObject("Equipment");
        equipment_ = &gear.AddComponent<CharacterEquipment>();
        // The equipment is bound before any figure is made, because a doll receives it when it is
        // created.
        engine_.ProjectContext().Bind(*equipment_);
        // The slot holds no item, so an equipment change raised with it means that the helmet was
        // taken off.
        helmetSlot_ = &gear.CreateChild("Helmet").AddComponent<EquipmentSlot>();
        helmetSlot_->equipmentType = EquipmentType::Helmet;
        UseRooms(store_);
    }

    /// The figure's helmet, wearing a picture.
    static engine::SpriteRenderer* Helmet(engine::SceneObject& figure) {
        // The picture has no name, as the test asks only whether there is one. The result is null
        // when the figure has no renderer, and the test asserts on that before going on.
        auto* helmet = figure.GetComponent<engine::SpriteRenderer>();
        if (helmet) helmet->SetSprite(std::make_shared<engine::Sprite>());
        return helmet;
    }

    // Members are initialised in the order they are declared, and the store is built from the
    // folder's root, so the folder must come first.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    CharacterEquipment* equipment_ = nullptr;
    EquipmentSlot* helmetSlot_ = nullptr;
};

TEST_F(RemoteDollTest, AnotherPlayersCopyWearsNothingOfWhatThisPlayerPutsOnOrTakesOff) {
    // The other player opens the room and makes a figure before this engine joins, so this engine
    // gets its copy of that figure from the room and does not make it.
    OtherOpens();
    const std::int64_t theirs = OtherMakes("figure");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    engine::SceneObject* mine = rooms_->Instantiate("figure", {});
    ASSERT_NE(mine, nullptr);
    // The frame runs before the helmets get their pictures, so nothing the dolls do on it can
    // remove them.
    Frame();
    engine::SpriteRenderer* theirHelmet = Helmet(view->Owner());
    engine::SpriteRenderer* myHelmet = Helmet(*mine);
    ASSERT_TRUE(theirHelmet && myHelmet);

    // This player takes its helmet off: its own figure goes bareheaded, the other player's keeps its own.
    equipment_->OnEquipmentChanged.Raise(helmetSlot_);
    // The pair of checks matters: the first shows that the event arrived and had an effect,
    // without which the second would pass for nothing.
    EXPECT_EQ(myHelmet->GetSprite(), nullptr);
    EXPECT_NE(theirHelmet->GetSprite(), nullptr);
}

}  // namespace
}  // namespace greyfen
