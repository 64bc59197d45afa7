/*
 * Plays a player's death, revive and co-op treatment between two clients in one room, this client
 * and a simulated other player. The fixture helpers give a test either this client's copy of the
 * other player's character or this client's own networked character, and remote calls then travel
 * between the two sides. Results are read from components here or from the list of calls that were
 * heard. Something expected is awaited with Until, while something that must not happen is checked
 * after a fixed stretch of Serve or Advance, because there is no condition to wait for. The
 * treatable-health rule is checked on its own, without a room.
 */
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/animation/animator.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/coop/player_coop_interaction.h"
#include "player/coop/player_health_bar.h"
#include "player/death/death_fixture.h"
#include "player/movement/input_handler.h"
#include "player/stats/player_stats.h"
#include "support/room_fixture.h"
#include "ui/labels/online_entity_info_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace greyfen {
namespace {

using engine::NetValue;
using engine::protocol::CallTarget;

/// A player character as the room makes it: its death with the countdown, the name label, the co-op
/// component and the overhead bar.
constexpr const char* kPatient = R"({"components": [{"type": "NetworkView"},
    {"type": "Character", "animator": ".#Animator"}, {"type": "Animator"},
    {"type": "PlayerDeath", "character": ".", "animator": ".#Animator", "counter": "DeathCounter#PlayerDeathCounter",
     "entityLabel": "Label#OnlineEntityInfoLabel"},
    {"type": "PlayerCoopInteraction", "HealthICon": "Bar/Heal#UiImage"}],
  "children": [
    {"name": "DeathCounter", "active": false, "components": [{"type": "PlayerDeathCounter"}],
     "children": [{"name": "Seconds", "components": [{"type": "UiText"}]}]},
    {"name": "Label", "position": [0, 2], "components": [{"type": "OnlineEntityInfoLabel"}]},
    {"name": "Bar", "components": [{"type": "Slider"}, {"type": "PlayerHealthBar", "slider": "Bar#Slider",
       "background": "Bar/Back", "fillArea": "Bar/Fill"}],
     "children": [{"name": "Back"}, {"name": "Fill"},
                  {"name": "Heal", "active": false, "components": [{"type": "UiImage"}]}]}]})";

// Adds the networked "patient" template to the single-player death fixture. The fixture's own
// character still exists outside the room's objects, so a test has to keep apart what happens to
// that one and what happens to the networked one.
class DeathRoomTest : public testing_support::RoomTest<testing_support::DeathTest> {
protected:
    // The template is written under the name that both sides later pass when they make a
    // character, and the rooms are then given the same content store, so "patient" resolves to
    // this JSON.
    DeathRoomTest() {
        RegisterAllComponents();
        content.Write("templates/net/patient.json", kPatient);
        UseRooms(content.store);
    }

    /// The other player opens the room with their character and this client joins: this client's copy of it.
    engine::SceneObject* TheirCharacter() {
        // The character is made before this client joins, so what arrives here is a copy owned by
        // the other player. The short advance afterwards gives the new components time to start
        // before a test reads them. Without a copy the result is null, which callers must check.
        OtherOpens();
        theirs = OtherMakes("patient");
        EngineJoins();
        engine::NetworkView* view = CopyOf(theirs);
        if (!view) return nullptr;
        Advance(0.1);
        return &view->Owner();
    }
    /// This client opens the room and makes its own networked character, which the other player then joins.
    engine::SceneObject* OwnCharacter() {
        // The other player is already in the room when the character is made, so calls sent from
        // its owner's side can be heard from the first one on.
        EngineOpensOtherJoins();
        engine::SceneObject* mine = rooms_->Instantiate("patient", {0, 0});
        Advance(0.1);
        return mine;
    }
    // Measured relative to the character, so moving the body does not disturb the comparison with
    // the resting height.
    float LabelY(engine::SceneObject& body) const { return body.Find("Label")->LocalPosition().y; }
    std::size_t Heard(const std::string& method) const { return CallsHeard(method).size(); }

    // View id of the other player's character. It stays 0 until TheirCharacter has run, so calls
    // addressed to it make sense only after that.
    std::int64_t theirs = 0;
};

TEST_F(DeathRoomTest, TheOwnersDeathShowsOnEveryCopyAndTheLabelComesBackToItsRestingHeight) {
    engine::SceneObject* body = TheirCharacter();
    ASSERT_NE(body, nullptr);
    auto* copy = body->GetComponent<Character>();
    // Taken before any death call, because the label is moved by a relative amount and the later
    // checks need the untouched height.
    const float resting = LabelY(*body);
    auto* countdown = body->Find("DeathCounter");
    EXPECT_TRUE(body->Find("Bar/Back")->ActiveInHierarchy());  // another player's bar shows from the start

    // The three arguments are whether the character is dead, whether it can be targeted, and how
    // far the label moves. Here -3 lowers the label by three, and the revive's +3 cancels it, so
    // the two must stay a matching pair.
    OtherCalls(theirs, "SyncDeath", CallTarget::all, {NetValue(true), NetValue(false), NetValue(-3)});
    ASSERT_TRUE(Until([&] { return countdown->ActiveSelf(); }));
    EXPECT_FALSE(copy->IsTargeted());
    EXPECT_FLOAT_EQ(LabelY(*body), resting - 3);
    OtherCalls(theirs, "DisableCounter", CallTarget::all);
    ASSERT_TRUE(Until([&] { return !countdown->ActiveSelf(); }));
    OtherCalls(theirs, "SyncDeath", CallTarget::all, {NetValue(false), NetValue(true), NetValue(3)});
    ASSERT_TRUE(Until([&] { return copy->IsTargeted(); }));
    EXPECT_FLOAT_EQ(LabelY(*body), resting);

    // A joiner during a death saw no lowering; the revive must not raise the label over its place.
    OtherCalls(theirs, "SyncDeath", CallTarget::all, {NetValue(false), NetValue(true), NetValue(3)});
    // The label already stands at its resting height, so there is no change to wait for. Serving a
    // while lets the repeated revive arrive, and a blind +3 would then show as a label three units
    // too high.
    Serve(20);
    EXPECT_FLOAT_EQ(LabelY(*body), resting);
}

TEST_F(DeathRoomTest, NobodyButTheOwnerSpeaksForACharactersDeath) {
    engine::SceneObject* mine = OwnCharacter();
    ASSERT_NE(mine, nullptr);
    // The other player addresses this client's character by its real view id, so the calls do
    // reach the right object and only the sender's lack of ownership can make them fail. Each
    // argument is the opposite of the state checked below, so an accepted call would be noticed.
    const auto view = mine->GetComponent<engine::NetworkView>()->ViewId();
    OtherCalls(view, "SyncDeath", CallTarget::all, {NetValue(true), NetValue(false), NetValue(-3)});
    OtherCalls(view, "SyncInteraction", CallTarget::all, {NetValue(false)});
    OtherCalls(view, "SetHealthRPC", CallTarget::all, {NetValue(0.0f)});
    Serve(30);
    EXPECT_FALSE(mine->Find("DeathCounter")->ActiveSelf());
    EXPECT_TRUE(mine->GetComponent<Character>()->IsTargeted());
    EXPECT_TRUE(mine->GetComponent<PlayerCoopInteraction>()->NotInterractable());
}

// A character's calls are judged by what the server marked their sender as when sending, not by who owns the
// view here now: a player whom this client takes for the owner but whom the server did not mark is refused, and
// a kept call that the owner of that time sent is taken, whoever owns the character since.
TEST_F(DeathRoomTest, ACharactersCallsCountByTheSendersMarksNotByItsOwnerHereNow) {
    engine::SceneObject* body = TheirCharacter();
    ASSERT_NE(body, nullptr);
    auto* view = body->GetComponent<engine::NetworkView>();
    const int owner = view->OwnerNumber();
    ASSERT_NE(owner, 0);
    auto* label = body->Find("Label")->GetComponent<OnlineEntityInfoLabel>();
    label->nameText = &body->Find("Label")->AddComponent<engine::UiText>();
    auto* slider = body->Find("Bar")->GetComponent<engine::Slider>();
    // Picks the end of the slider where the bar does not stand now: above the minimum it takes the
    // minimum, otherwise the maximum. The health case therefore cannot count as taken before its
    // call was accepted.
    const float health = slider->Value() > slider->MinValue() ? slider->MinValue() : slider->MaxValue();
    const struct Case {
        const char* method;
        engine::NetArray arguments;
        std::function<bool()> taken;
    } cases[] = {
        {"SyncDeath",
         {NetValue(true), NetValue(true), NetValue(-3)},
         [&] { return body->Find("DeathCounter")->ActiveSelf(); }},
        {"SyncIsTargeted", {NetValue(false)}, [&] { return !body->GetComponent<Character>()->IsTargeted(); }},
        {"SetHealthRPC", {NetValue(health)}, [&] { return slider->Value() == health; }},
        {"SyncText", {NetValue(std::string("Zed")), NetValue(7)}, [&] { return label->nameText->Text() == "Zed"; }},
    };
    // The sender's number equals the current owner's, yet the owner mark is left unset. The second
    // call info is the reverse: a number 40 higher that matches no current ownership, but with the
    // mark set and flagged as replayed.
    const engine::CallInfo unmarked{.sender = owner, .view = view};
    const engine::CallInfo keptFromAFormerOwner{.sender = owner + 40, .replay = true, .view = view, .fromOwner = true};
    // The refused round has to come first. An accepted call leaves its effect behind, so after the
    // other round every check would already be true and a wrongly accepted call could not be told
    // apart.
    for (const Case& c : cases) {
        view->Dispatch(c.method, c.arguments, unmarked);
        EXPECT_FALSE(c.taken()) << c.method << " from a sender whom the server did not mark as the owner";
    }
    for (const Case& c : cases) {
        view->Dispatch(c.method, c.arguments, keptFromAFormerOwner);
        EXPECT_TRUE(c.taken()) << c.method << " kept from the owner of its time";
    }
}

TEST_F(DeathRoomTest, TheOwnerTellsEveryoneOfItsDeathAndOfItsPaidRevive) {
    engine::SceneObject* mine = OwnCharacter();
    ASSERT_NE(mine, nullptr);
    stats->NEuro.SetValue(100);
    Kill();
    EXPECT_TRUE(mine->Find("DeathCounter")->ActiveSelf());
    EXPECT_FALSE(CountdownShown());  // the local character outside the room's objects does not decide
    ASSERT_TRUE(Until([&] { return Heard("SyncDeath") == 1; }));
    const auto died = CallsHeard("SyncDeath").front();
    EXPECT_EQ(died->arguments, (engine::NetArray{NetValue(true), NetValue(false), NetValue(-3)}));
    EXPECT_FALSE(adButton->Owner().ActiveSelf());  // no advertisement in a room

    panel->CashRespawn();
    EXPECT_FALSE(stats->IsDead);
    // The paid revive sends two calls: a second SyncDeath that reverses the first one, with +3
    // against -3 for the label, and one DisableCounter that hides the countdown on the copies. The
    // exact counts also catch a call sent twice.
    ASSERT_TRUE(Until([&] { return Heard("SyncDeath") == 2 && Heard("DisableCounter") == 1; }));
    EXPECT_EQ(CallsHeard("SyncDeath").back()->arguments,
              (engine::NetArray{NetValue(false), NetValue(true), NetValue(3)}));
    EXPECT_FALSE(mine->Find("DeathCounter")->ActiveSelf());
}

TEST_F(DeathRoomTest, TheOwnersBarTellsWhetherItMayBeTreatedAndLaterJoinersEndWithTheLastWord) {
    // Opens the room alone instead of using OwnCharacter, because every health change must happen
    // before anybody else is there. The later joiner can then learn of them only from calls the
    // room kept.
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("yard", {}));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    engine::SceneObject* mine = rooms_->Instantiate("patient", {0, 0});
    ASSERT_NE(mine, nullptr);
    auto* self = mine->GetComponent<Character>();
    self->stats = stats;  // the local player's character reads the local stat block
    Advance(0.1);
    const float maximum = stats->Health()->maxValue().Value();
    // The three values make the character treatable, then not, then treatable again. The flag sent
    // is the negated form, so the last word a joiner should end with is false, meaning that
    // interaction is not blocked.
    stats->Health()->SetCurrentValue(maximum * 0.3f);  // exactly 30 percent: treatable
    stats->Health()->SetCurrentValue(maximum * 0.5f);
    stats->Health()->SetCurrentValue(maximum * 0.2f);
    EXPECT_FALSE(mine->Find("Bar/Back")->ActiveSelf());  // never one's own bar

    ASSERT_TRUE(other_.client.Connect(Settings("other")));
    ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(other_.client.JoinRoom("yard"));
    ASSERT_TRUE(Until([&] { return other_.replayed; }));
    const auto flags = CallsHeard("SyncInteraction");
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags.back()->arguments.at(0), NetValue(false));
    // The maximum did not change while the health did, so a joiner should find it announced once
    // and not once per health change.
    EXPECT_EQ(Heard("SetMaxHealthRPC"), 1u);
}

TEST(PlayerHealthBarRules, HealthAtOrUnderThirtyPercentAndHealthThatIsGoneAreTreatable) {
    struct Case {
        float current, maximum;
        bool treatable;
    };
    // 30 of 100 sits exactly on the limit and counts, 31 does not. The remaining rows cover health
    // or a maximum at or below zero: -4 of -10 would be 40 percent as a plain ratio, yet it is
    // treatable because no health is left.
    for (const Case& test : {Case{30, 100, true}, Case{31, 100, false}, Case{100, 100, false}, Case{0, 0, true},
                             Case{-4, -10, true}, Case{0, 100, true}, Case{5, -10, true}})
        EXPECT_EQ(PlayerHealthBar::Treatable(test.current, test.maximum), test.treatable)
            << test.current << " of " << test.maximum;
}

/// This client's character treats another player's.
class CoopTreatmentTest : public DeathRoomTest {
protected:
    /// Their character, badly hurt, and this client's copy of its co-op component.
    PlayerCoopInteraction* HurtPatient() {
        engine::SceneObject* body = TheirCharacter();
        if (!body) return nullptr;
        // The owner's side is what declares a character treatable, so the other player sends the
        // flag for its own character. False lifts the block on interaction, and the wait holds the
        // test until this client's copy has taken it in.
        OtherCalls(theirs, "SyncInteraction", CallTarget::allBuffered, {NetValue(false)});
        auto* coop = body->GetComponent<PlayerCoopInteraction>();
        Until([&] { return !coop->NotInterractable(); });
        return coop;
    }
    // The index runs over the bag and the quick-use cells as one list, the same numbering that Put
    // uses. An index outside the list throws.
    ItemSlot* Cell(int index) const { return inventory->GetInventoryAndUsableItemSlots().at(index); }
};

TEST_F(CoopTreatmentTest, AFirstAidKitHealsAHurtPlayerAfterFourSecondsAndIsSpent) {
    PlayerCoopInteraction* patient = HurtPatient();
    ASSERT_NE(patient, nullptr);
    EXPECT_TRUE(patient->TakesPart());
    EXPECT_TRUE(patient->HealthICon->Owner().ActiveSelf());
    stats->medicine->SetValue(25);
    // The bandage lies in the earlier cell on purpose: the kit is still the one spent, so the
    // choice does not simply fall on the first healing item found.
    Put(0, "items/bandage.json", 3);
    Put(1, "items/kit.json", 2);
    patient->Use(character);
    // Stops just short of the four seconds to show that the heal is sent at the end of the
    // treatment and not at its start.
    Advance(3.9);
    EXPECT_EQ(Heard("CoopHealRPC"), 0u);
    ASSERT_TRUE(Until([&] { return Heard("CoopHealRPC") == 1; }));
    EXPECT_EQ(CallsHeard("CoopHealRPC").front()->arguments, (engine::NetArray{NetValue(50)}));  // 10 + 40
    EXPECT_EQ(Cell(1)->Amount(), 1);
    EXPECT_EQ(Cell(0)->Amount(), 3);
}

TEST_F(CoopTreatmentTest, AKitDroppedDuringTheTreatmentRevivesNobody) {
    PlayerCoopInteraction* patient = HurtPatient();
    ASSERT_NE(patient, nullptr);
    // The dead flag on the patient's animator is what turns the same Use call from a heal into a
    // revive.
    patient->character->animator->SetBool("IsDead", true);
    Put(0, "items/kit.json", 1);
    patient->Use(character);
    Advance(2);
    // The kit vanishes two seconds in, and three more seconds carry the time past the four-second
    // mark. The item must therefore be looked for again at the end, not only when the treatment
    // starts.
    Cell(0)->SetItem(nullptr);  // dropped or stashed meanwhile
    Cell(0)->SetAmount(0);
    Advance(3);
    Serve(20);
    EXPECT_EQ(Heard("ReviveRPCByAnotherPlayer"), 0u);
    GlobalEvents::SendOnCanShoot();  // the weapon lock's end, which ends the use animation

    Put(0, "items/kit.json", 1);
    patient->Use(character);
    Advance(4.1);
    ASSERT_TRUE(Until([&] { return Heard("ReviveRPCByAnotherPlayer") == 1; }));
    EXPECT_FALSE(Cell(0)->HasItem());
}

TEST_F(CoopTreatmentTest, WalkingOrAPatientCarriedOffCancelsTheTreatmentAndSpendsNothing) {
    PlayerCoopInteraction* patient = HurtPatient();
    ASSERT_NE(patient, nullptr);
    Put(0, "items/kit.json", 2);
    // Walk is the healer's movement input and shift is how far the patient is moved, both applied
    // one second into the treatment. A shift of exactly 2 still heals, 2.1 cancels, and so does a
    // walk input of 0.2.
    struct Case {
        glm::vec2 walk, shift;
        bool healed;
    };
    for (const Case& test :
         {Case{{0, 0}, {2, 0}, true}, Case{{0.2f, 0}, {0, 0}, false}, Case{{0, 0}, {2.1f, 0}, false}}) {
        // Heard calls and spent kits add up over the cases, so each case compares with the counts
        // at its own start.
        const std::size_t before = Heard("CoopHealRPC");
        const int kits = Cell(0)->Amount();
        const glm::vec2 start = patient->Owner().Position();
        patient->Use(character);
        Advance(1);
        InputHandler::SetMoveVector(test.walk);
        patient->Owner().SetPosition(start + test.shift);
        Advance(3.5);
        InputHandler::SetMoveVector({0, 0});
        Serve(20);
        EXPECT_EQ(Heard("CoopHealRPC") == before + 1, test.healed);
        EXPECT_EQ(Cell(0)->Amount() == kits - 1, test.healed);
        EXPECT_FALSE(patient->Treating());
        // Puts the patient back and ends the weapon lock, so that the next case starts at the same
        // distance and with the healer free to act.
        patient->Owner().SetPosition(start);
        GlobalEvents::SendOnCanShoot();
    }
}

TEST_F(CoopTreatmentTest, WithoutAHealItemOrWithoutAKitForTheDeadNothingStarts) {
    PlayerCoopInteraction* patient = HurtPatient();
    ASSERT_NE(patient, nullptr);
    patient->Use(character);
    EXPECT_FALSE(patient->Treating());
    // A bandage is a healing item but cannot bring back the dead, so with the dead flag set the
    // second attempt must not start either.
    Put(0, "items/bandage.json", 1);
    patient->character->animator->SetBool("IsDead", true);
    patient->Use(character);
    EXPECT_FALSE(patient->Treating());
}

TEST_F(CoopTreatmentTest, ACoopReviveBringsTheOwnerBackWhereItLiesWithHalfItsNeedsOnce) {
    engine::SceneObject* mine = OwnCharacter();
    ASSERT_NE(mine, nullptr);
    auto* death = mine->GetComponent<PlayerDeath>();
    death->Init(nullptr, controller, nullptr);
    // A place away from the save point, so that a revive which moved the character there would
    // fail the position check.
    mine->SetPosition({9, 9});
    Kill();
    ASSERT_TRUE(stats->IsDead);
    const auto view = mine->GetComponent<engine::NetworkView>()->ViewId();
    OtherCalls(view, "ReviveRPCByAnotherPlayer", CallTarget::all);
    ASSERT_TRUE(Until([&] { return !stats->IsDead; }));
    EXPECT_EQ(mine->Position(), glm::vec2(9, 9));
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), stats->Health()->maxValue().Value() * 0.5f);
    EXPECT_FALSE(PanelShown());
    // Sets health to a value that a second revive would overwrite with half the maximum. If it is
    // still 10 after serving, the call was ignored because the player is no longer dead.
    stats->Health()->SetCurrentValue(10);
    OtherCalls(view, "ReviveRPCByAnotherPlayer", CallTarget::all);  // a second one changes nothing
    Serve(20);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 10);
}

}  // namespace
}  // namespace greyfen
