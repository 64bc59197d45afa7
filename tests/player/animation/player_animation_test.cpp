/*
 * Checks what the character's animation component sets on the animator, the aim, the hand's sprite
 * and the shooting, and that it gives them back. The fixture writes a few items and a small
 * picture into a content store and installs an item database over it, from which the tests draw
 * copies by id. Uses, stuns and emotes block one another, so several tests start one while another
 * runs, then advance the clock just past its duration.
 */
#include "player/animation/player_animation.h"
#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/animation/animator.h"
#include "engine/net/remote_call.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "model/items/book.h"
#include "model/items/character_fixture.h"
#include "model/items/item_database.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/aim/aim_object.h"
#include "player/aim/human_aim.h"
#include "player/emotes/emotes.h"
#include "player/stun/human_stunned_component.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace greyfen {
namespace {

/// The character of the item tests with an animator, an aim whose pelvis part the use animation holds still,
/// and the hand that shows a used item.
class PlayerAnimationTest : public testing_support::CharacterTest {
protected:
    // Adds the animated parts to the base fixture's character, then writes the content that the
    // database is installed from. The water's icon names the sheet art/t and the sprite in it, so
    // the item, picture and sheet must agree.
    PlayerAnimationTest() {
        auto& root = character->Owner();
        animator = &root.AddComponent<engine::Animator>();
        aim = &root.AddComponent<HumanAim>();
        pelvis = &root.CreateChild("Pelvis").AddComponent<AimObject>();
        hand = &root.CreateChild("Hand").AddComponent<engine::SpriteRenderer>();
        animation->humanAim = aim;
        animation->pelvisAim = pelvis;
        animation->consumableItemSprite = hand;
        content.Write("items/water.json", R"({"type": "UsableItem", "id": "water", "UsableItemType": "eat",
                                             "icon": "art/t:water"})");
        content.Write("items/rifle.json", R"({"type": "MainWeapon", "id": "rifle"})");
        content.Write("items/pistol.json", R"({"type": "AdditiveWeapon", "id": "pistol"})");
        // Four bytes for each of the 2 by 2 pixels make 16, all 255: an opaque white picture.
        engine::Image picture{2, 2, std::vector<std::uint8_t>(16, 255)};
        const auto png = engine::EncodePng(picture);
        content.Write("art/t.png", std::string(png.begin(), png.end()));
        content.Write("art/t.sheet.json", R"({"sprites": {"water": {"rect": [0, 0, 1, 1]}}})");
        // Installed after the files are written. The tests reach it through static calls, and this
        // pointer keeps it alive meanwhile.
        database = ItemDatabase::Install(content.store, engine_.ProjectContext());
    }
    // The database was built on the store and the engine of the base fixture, so it goes before
    // they do.
    ~PlayerAnimationTest() override { database.reset(); }

    engine::Animator* animator = nullptr;
    HumanAim* aim = nullptr;
    AimObject* pelvis = nullptr;
    engine::SpriteRenderer* hand = nullptr;
    std::unique_ptr<ItemDatabase> database;
};

TEST_F(PlayerAnimationTest, ShotsAndReloadsSetTheirParameters) {
    animation->SetShoot(true, 600);
    EXPECT_FLOAT_EQ(animator->GetFloat("FireRate"), 0.8f);
    EXPECT_TRUE(animator->GetBool("IsShooting"));
    // The index is drawn at random, so only its range, 0 or 1, can be checked.
    EXPECT_GE(animator->GetInt("RandomIndex"), 0);
    EXPECT_LE(animator->GetInt("RandomIndex"), 1);
    animation->SetRecoilForce(7);
    EXPECT_EQ(animator->GetInt("RecoilForce"), 7);

    // No weapon in hand is a valid call and must not start a reload.
    animation->SetReload(nullptr);
    EXPECT_FALSE(animator->GetBool("Reload"));
    const auto rifle = ItemDatabase::GetItemCopy("rifle");
    const auto pistol = ItemDatabase::GetItemCopy("pistol");
    // The cast gives null for an item that is no weapon, which the call treats as above, so a
    // wrong item type fails the next check rather than crashing.
    animation->SetReload(dynamic_cast<const Weapon*>(rifle.get()));
    EXPECT_TRUE(animator->GetBool("Reload"));
    EXPECT_FALSE(animator->GetBool("AdditiveReload"));
    // Nothing clears Reload in between, so after the pistol only its own parameter tells anything.
    animation->SetReload(dynamic_cast<const Weapon*>(pistol.get()));
    EXPECT_TRUE(animator->GetBool("AdditiveReload"));
}

TEST_F(PlayerAnimationTest, AUseHoldsThePelvisShowsTheItemAndEndsWithEverythingGivenBack) {
    // Set to a window of its own first, so that the end of the use can be seen to restore this
    // one.
    pelvis->SetAngleLimiterNoWeapon();
    animation->SetIsConsumingToTrue(ItemDatabase::GetItemCopy("water"));
    EXPECT_TRUE(animation->IsUninterrubtableAnimationPlaying);
    EXPECT_TRUE(animator->GetBool("IsConsuming"));
    EXPECT_EQ(animator->GetInt("UseIndex"), 2);
    // Three things are held during a use: the pelvis gets a narrow window, the aim stops turning,
    // and the hand shows the item's sprite.
    EXPECT_EQ(pelvis->GetCurrentAngleLimieter(), AimObject::anglesLimiterAlmostNoRotation);
    EXPECT_FALSE(aim->CanRotate());
    ASSERT_TRUE(hand->GetSprite());
    EXPECT_EQ(hand->GetSprite()->name, "water");

    // The use is ended by the global event, not by a call on the animation, so this also checks
    // that the component listens to it.
    GlobalEvents::SendOnCanShoot();
    EXPECT_FALSE(animation->IsUninterrubtableAnimationPlaying);
    EXPECT_FALSE(animator->GetBool("IsConsuming"));
    EXPECT_EQ(pelvis->GetCurrentAngleLimieter(), AimObject::anglesLimiterNoWeapon);
    EXPECT_TRUE(aim->CanRotate());
    EXPECT_FALSE(hand->GetSprite());
}

TEST_F(PlayerAnimationTest, AnItemThatIsNotUsableOnlyMarksTheAnimationUninterruptible) {
    animation->SetIsConsumingToTrue(ItemDatabase::GetItemCopy("rifle"));
    EXPECT_TRUE(animation->IsUninterrubtableAnimationPlaying);
    EXPECT_FALSE(animation->IsConsuming);
    // No use began, so the aim stays free; only the mark is set, and the ordinary end of a use
    // must clear it.
    EXPECT_TRUE(aim->CanRotate());
    animation->SetIsConsumingToFalse();
    EXPECT_FALSE(animation->IsUninterrubtableAnimationPlaying);
}

TEST_F(PlayerAnimationTest, ARemoteUseOfAnUnknownItemOrFromAnotherPlayerShowsNothing) {
    // Neither this call nor the next may show anything, so one check of the empty hand covers
    // both. The second names a real item, which leaves the sender as the only reason to refuse it.
    animation->SyncUseAnim("no such item", {});
    animation->SyncUseAnim("water", engine::CallInfo{.sender = 6});
    EXPECT_FALSE(hand->GetSprite());
    animation->SyncUseAnim("water", {});
    ASSERT_TRUE(hand->GetSprite());
    // A cancel is held to the same rule as a use: a stranger's leaves the sprite, the owner's
    // removes it.
    animation->SyncCancelUseAnim(engine::CallInfo{.sender = 6});
    EXPECT_TRUE(hand->GetSprite());
    animation->SyncCancelUseAnim({});
    EXPECT_FALSE(hand->GetSprite());
    // A peer counts as the owner as the server marked it when sending, also in a call kept for joiners.
    animation->SyncUseAnim("water", engine::CallInfo{.sender = 6, .replay = true, .fromOwner = true});
    EXPECT_TRUE(hand->GetSprite());
}

TEST_F(PlayerAnimationTest, StepSoundsFollowTheGround) {
    struct Case {
        bool concrete;
        bool wood;
        std::set<std::string> names;
    };
    const Case cases[] = {{true,
                           false,
                           {"StoneStepMD-001", "StoneStepMD-002", "StoneStepMD-003", "StoneStepMD-004",
                            "StoneStepMD-005", "StoneStepMD-006"}},
                          {false, true, {"WoodenStep_0", "WoodenStep_1"}},
                          {false, false, {"Steps0", "Steps1", "Steps2"}}};
    for (const Case& c : cases) {
        // The flags are set directly, so the choice of names is tested apart from how the ground
        // is found.
        animation->isOnConcrete = c.concrete;
        animation->IsOnWood = c.wood;
        std::set<std::string> drawn;
        // Names are drawn at random, and the set must come out complete. With even draws, 60 of
        // them miss one of six names about once in 10,000 runs.
        for (int draw = 0; draw < 60; ++draw) drawn.insert(animation->StepSoundName());
        EXPECT_EQ(drawn, c.names);
    }
    std::vector<float> steps;
    // A local struct cannot use the test's local variables, so it is given a pointer to the
    // vector.
    struct Listener : engine::Object {
        std::vector<float>* steps;
        void OnStep(float value) { steps->push_back(value); }
    } listener;
    listener.steps = &steps;
    animation->OnStep.Add(&listener, &Listener::OnStep);
    animation->InvokeOnStep();
    // Compares the whole vector, so a second call of the listener would fail as well as a wrong
    // value.
    EXPECT_EQ(steps, std::vector<float>{-0.1f});
}

TEST_F(PlayerAnimationTest, AStunEndsTheUseAndHoldsTheCharacterForItsDuration) {
    auto& stun = character->Owner().AddComponent<HumanStunnedComponent>();
    stun.animator = animator;
    animation->SetIsConsumingToTrue(ItemDatabase::GetItemCopy("water"));
    // Set by hand, so that the stun has something to clear.
    animator->SetBool("IsShooting", true);

    stun.GetStunned(2);
    EXPECT_FALSE(animation->IsConsuming);
    EXPECT_TRUE(animator->GetBool("IsStunned"));
    EXPECT_FALSE(animator->GetBool("IsShooting"));
    EXPECT_FALSE(aim->CanRotate());
    // The stun takes away shooting as well as turning, and both must come back when it ends.
    EXPECT_FALSE(shooting->canShoot);
    // Had this one replaced or extended the first, the character would still be stunned after 2.1
    // seconds.
    stun.GetStunned(10);  // ignored while one runs
    Advance(2.1);
    EXPECT_FALSE(animator->GetBool("IsStunned"));
    EXPECT_TRUE(aim->CanRotate());
    EXPECT_TRUE(shooting->canShoot);
    EXPECT_FALSE(stun.IsStunned());
}

TEST_F(PlayerAnimationTest, AnEmoteHidesTheControlsForTwoSecondsAndWaitsForAUseToEnd) {
    auto& hud = scene_->CreateObject("Hud");
    auto& emotes = hud.AddComponent<Emotes>();
    auto& stick = hud.CreateChild("Joystick");
    auto& exit = hud.CreateChild("Exit");
    emotes.joystick = &stick;
    emotes.exitButton = &exit;

    // With a use running the emote must change nothing: the controls stay and its parameter is not
    // set.
    animation->SetIsConsumingToTrue(ItemDatabase::GetItemCopy("water"));
    emotes.PlayHiEmote();
    EXPECT_TRUE(stick.ActiveSelf());
    EXPECT_FALSE(animator->GetBool("Hi"));
    animation->SetIsConsumingToFalse();

    emotes.PlayCheers();
    EXPECT_FALSE(stick.ActiveSelf());
    EXPECT_FALSE(exit.ActiveSelf());
    EXPECT_TRUE(animator->GetBool("Cheers"));
    // The emote sets the same mark as a use does, and that mark must be gone when the emote ends.
    EXPECT_TRUE(animation->IsUninterrubtableAnimationPlaying);
    emotes.PlaySorrow();  // ignored while the first runs
    EXPECT_FALSE(animator->GetBool("Tragedy"));
    // Just past the two seconds; both controls return together with the mark.
    Advance(2.1);
    EXPECT_TRUE(stick.ActiveSelf());
    EXPECT_TRUE(exit.ActiveSelf());
    EXPECT_FALSE(animation->IsUninterrubtableAnimationPlaying);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

// The location manager and the stored session can disagree about where the character is. The
// manager wins when it has a location, and the session's sector is used when it has none.
TEST_F(PlayerAnimationTest, StoneStepsFollowTheCurrentLocationNotALaggingRecord) {
    auto record = std::make_shared<SessionData>();
    record->CurrentSector = "Sector_13";  // not yet stored: the bar is where the character stands
    LoadResources::SetCurrentSessionData(record);
    auto& world = scene_->CreateObject("World");
    auto& locations = world.CreateChild("Locations").AddComponent<CurrentLocationManager>();
    auto bar = std::make_shared<Location>();
    bar->namekey = "BarScene";
    locations.CurrentLocation = bar;

    // Created once both sources are in place, with the session naming one place and the manager
    // the bar; true can only come from the manager.
    auto& doll = scene_->CreateObject("Doll").AddComponent<PlayerAnimation>();
    Frame();
    EXPECT_TRUE(doll.isOnConcrete);

    locations.CurrentLocation = nullptr;  // no location yet: the record says where
    // A second doll, so that the result does not carry over from the first, which already stands
    // on concrete.
    auto& other = scene_->CreateObject("Other").AddComponent<PlayerAnimation>();
    Frame();
    EXPECT_FALSE(other.isOnConcrete);
    // The session record is static, so it is taken away before other tests run.
    LoadResources::SetCurrentSessionData(nullptr);
}

}  // namespace
}  // namespace greyfen
