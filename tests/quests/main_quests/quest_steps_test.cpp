/*
 * Plays main quests through the fixture and checks when a step finishes, how it words its task and
 * what it places in the world. Quests are declared first, then Manager() starts them and about two
 * seconds of game time bring their steps to life. From there the tests send reports through the
 * global event hubs, or load and unload sectors, and read currentQuestStepIndex or search the
 * scenes. The last three tests call the trigger and finder components directly, with free
 * functions as listeners that record into variables at namespace scope.
 */
#include "core/events/global_events.h"
#include "core/events/quest_events.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "npc/spawn/enemy_factory.h"
#include "quests/main_quests/main_quest_fixture.h"
#include "quests/main_quests/main_quest_helper.h"
#include "quests/main_quests/quest_triggers.h"
#include "quests/main_quests/steps/find_npc_quest_step.h"
#include "quests/main_quests/steps/visit_location_quest_step.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace greyfen {
namespace {

using testing_support::MainQuestTest;

QuestEvents& Hub() { return GlobalEvents::QuestEvents(); }

// The listeners are plain functions and keep nothing themselves, so their results live here and
// outlast a test. A test that uses a counter sets it back before it subscribes.
int actions = 0;
// Starts on an action other than Open, so the trigger test can tell that CountAction really stored
// what was reported.
ActionType lastAction = ActionType::CreateConstructObject;
void CountAction(ActionType action) {
    ++actions;
    lastAction = action;
}
std::vector<std::string> visited;
void CountVisit(const std::string& location) { visited.push_back(location); }
int found = 0;
void CountFound(NPC*) { ++found; }

// Runs one quest per step kind side by side under one manager. All wrong reports go out before the
// first right one, so a step is also exposed to the wrong reports meant for the other kinds.
TEST_F(MainQuestTest, EachStepKindFinishesOnItsOwnReportAndWordsItsTask) {
    NPC& snork = Creature("Snork");
    NPC& zombie = Creature("Zombie");
    // Shared second step. It waits for Open, which no case reports, so a quest that finishes its
    // first step stays at index 1.
    const auto next = Step("next", R"({"type": "DoActionQuestStep", "actionType": "Open"})");
    struct Case {
        const char* id;
        std::string component;
        std::string description;
        // Both closures capture the test's locals by reference and are run later, while the test
        // body is still alive.
        std::function<void()> wrong, right;
    };
    // The expected texts show how a task is put together: the key gets the prefix MainQuest., the
    // target's name key follows in colour, and the (2) of the delivery is its RequiredAmount. The
    // claim step has no key of its own and still gets a text.
    const std::vector<Case> cases = {
        {"TALK",
         R"({"type": "TalkToNpcQuestStep", "ToDoDescriptionKey": "Talk", "NpcToTalkTo": "templates/npcs/snork.json"})",
         "MainQuest.Talk <color=yellow>[Creatures.Snork]</color>", [&] { Hub().SendOnCreatureTalk(&zombie); },
         [&] { Hub().SendOnCreatureTalk(&snork); }},
        {"KILL",
         R"({"type": "KillNpcQuestStep", "ToDoDescriptionKey": "Kill", "npcToKill": "templates/npcs/snork.json"})",
         "MainQuest.Kill <color=yellow>[Creatures.Snork]</color>",
         [&] {
             GlobalEvents::SendOnEnemyDead(&snork, true);  // a death from before this player came
             GlobalEvents::SendOnEnemyDead(&zombie);
         },
         [&] { GlobalEvents::SendOnEnemyDead(&snork); }},
        {"FIND",
         R"({"type": "FindNpcQuestStep", "ToDoDescriptionKey": "Find", "NpcToFind": "templates/npcs/zombie.json"})",
         "MainQuest.Find: <color=yellow>[Creatures.Zombie]</color>", [&] { Hub().SendOnCreatureFind(&snork); },
         [&] { Hub().SendOnCreatureFind(&zombie); }},
        {"VISIT", R"({"type": "VisitLocationQuestStep", "ToDoDescriptionKey": "Go", "LocationNameKey": "Camp"})",
         "MainQuest.Go <color=yellow>[Location.Camp]</color>", [&] { Hub().SendOnLocationVisited("Bar"); },
         [&] { Hub().SendOnLocationVisited("Camp"); }},
        {"CLAIM", R"({"type": "ClaimRewardQuestStep"})", "MainQuest.ClaimReward \n", [] {},
         [&] { Hub().SendOnRewardClaimed(); }},
        {"DELIVER",
         R"({"type": "ItemsToDeliverQuestStep", "ToDoDescriptionKey": "Bring",
             "itemsToFind": [{"ItemID": "bandage", "Namekey": "bandage", "RequiredAmount": 2, "Quality": "Rare",
                              "ItemType": "Consumable"}]})",
         "MainQuest.Bring \n<color=#008ABA>Consumable.bandage</color>(2) ",
         [&] {
             // The right item in too small an amount: one bandage is carried and two are required,
             // so the delivery report must leave the step open.
             Put(Cell(0), "bandage");
             Hub().SendOnItemDelivered();  // one of two
         },
         [&] {
             // Leaves two bandages in the cell, not three, as the count at the end of the test
             // shows.
             Put(Cell(0), "bandage", 2);
             Hub().SendOnItemDelivered();
         }},
        {"ACTION", R"({"type": "DoActionQuestStep", "ToDoDescriptionKey": "Build", "actionType": "CreateBed"})",
         "MainQuest.Build DescWords.Bed", [&] { Hub().SendOnActionPerformed(ActionType::DemountItem); },
         [&] { Hub().SendOnActionPerformed(ActionType::CreateBed); }},
    };
    // The table position serves as the first argument, "0" to "6", and the case id as the name by
    // which the quest is looked up later.
    for (std::size_t i = 0; i < cases.size(); ++i)
        Quest(std::to_string(i), cases[i].id, {Step(cases[i].id, cases[i].component), next});
    Manager();
    Advance(2.1);  // all of them start; the last one is current
    for (const Case& c : cases) {
        ASSERT_NE(MainStep(c.id), nullptr) << c.id;
        EXPECT_EQ(MainStep(c.id)->ComposeDescription(), c.description) << c.id;
        c.wrong();
    }
    // Gives a step that wrongly accepted a report a frame to move its quest on, so that index 0
    // afterwards means the report was refused.
    Frame();
    for (const Case& c : cases) EXPECT_EQ(QuestOf(c.id).currentQuestStepIndex, 0) << c.id << " finished too early";

    // The helper answers from the steps now waiting: CreateBed is wanted by the ACTION quest,
    // while DemountItem is wanted by none, although it was reported a moment ago.
    EXPECT_TRUE(MainQuestHelper::HasNeededTypeForQuestStep(ActionType::CreateBed));
    EXPECT_FALSE(MainQuestHelper::HasNeededTypeForQuestStep(ActionType::DemountItem));
    // Reports are sent one at a time with a check after each, so a failure points at its own case.
    // Index 1 also shows that a report moves the quest by a single step.
    for (const Case& c : cases) {
        c.right();
        Frame();
        EXPECT_EQ(QuestOf(c.id).currentQuestStepIndex, 1) << c.id;
    }
    // The ACTION quest has moved on to the step that waits for Open, so its former action is no
    // longer needed.
    EXPECT_FALSE(MainQuestHelper::HasNeededTypeForQuestStep(ActionType::CreateBed));
    EXPECT_EQ(inventory->FindAllItems("bandage"), 2) << "nothing is taken without deleteAfterDelivery";
}

// Separates two things a delivery keeps apart. The stored state turns "True" once each listed item
// has been found in any amount, whereas the step finishes only when a delivery report comes while
// the full amounts are carried.
TEST_F(MainQuestTest, ADeliveryTakesEachEntrysAmountAndCountsWhatWasCarriedBeforeItBeganOrARestart) {
    const auto deliver = Step("deliver", R"({"type": "ItemsToDeliverQuestStep", "deleteAfterDelivery": true,
        "itemsToFind": [{"ItemID": "bandage", "Namekey": "bandage", "RequiredAmount": 2},
                        {"ItemID": "ammo_r56", "Namekey": "ammo_r56", "RequiredAmount": 1}]})");
    Quest("a", "A", {deliver, Step("next", R"({"type": "ClaimRewardQuestStep"})")});
    Put(Cell(0), "bandage");  // carried before the step began
    Manager();
    Advance(2.1);
    Hub().SendOnItemDelivered();
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 0) << "one bandage of two and no ammunition";
    EXPECT_EQ(QuestOf("A").questStepStates[0].state, "False") << "the bandage is found, the ammunition not";

    // A later run stores no entry as found, but what the bag holds still counts.
    Restart();
    // Five rounds against a required one, so that the end of the test can tell taking the amount
    // from emptying the cell.
    Put(Cell(1), "ammo_r56", 5);
    // Only the ammunition is reported after the restart. The state can turn "True" only if the
    // bandage is recognised from the bag.
    Hub().SendOnItemFound("ammo_r56");
    EXPECT_EQ(QuestOf("A").questStepStates[0].state, "True") << "the bandage found before the restart counts";
    Hub().SendOnItemDelivered();
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 0) << "still one bandage of two";
    // The second bandage goes into another cell, so the required two must be added up over cells 0
    // and 2, and taken from both.
    Put(Cell(2), "bandage");
    Hub().SendOnItemFound("bandage");
    Hub().SendOnItemDelivered();
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 1);
    // Carried less required: 1 + 1 - 2 = 0 bandages, and 5 - 1 = 4 rounds in the next check.
    EXPECT_EQ(inventory->FindAllItems("bandage"), 0);
    EXPECT_EQ(inventory->FindAllItems("ammo_r56"), 4);
}

// Uses the same talk step twice in a row. If the second one heard the report that created it, a
// single talk would carry the quest from index 0 straight to 2.
TEST_F(MainQuestTest, AStepMadeDuringAReportDoesNotHearThatReport) {
    const auto talk = Step("talk", R"({"type": "TalkToNpcQuestStep", "NpcToTalkTo": "templates/npcs/snork.json"})");
    Quest("a", "A", {talk, talk, Step("next", R"({"type": "ClaimRewardQuestStep"})")});
    Manager();
    Advance(2.1);
    // No frame runs between this report and the check, so the quest has to move on within the
    // report itself.
    Hub().SendOnCreatureTalk(&Creature("Snork"));
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 1) << "the second talk waits for a talk of its own";
    // Again without a frame in between: the second step must already be listening when the next
    // separate report is sent.
    Hub().SendOnCreatureTalk(&Creature("Snork"));
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 2);
}

// Covers the short time after a step is made in which a report could be lost. The visit comes in
// that time and must still count.
TEST_F(MainQuestTest, AStepFinishedJustAfterItWasMadeStillMovesItsQuestOn) {
    Quest("a", "A",
          {Step("visit", R"({"type": "VisitLocationQuestStep", "LocationNameKey": "Camp"})"),
           Step("next", R"({"type": "ClaimRewardQuestStep"})")});
    Manager();
    // Stops short of the 2.1 seconds used elsewhere, then goes on frame by frame, so the visit is
    // reported in the first frame in which the step exists.
    Advance(2.0);
    while (Steps("A").empty()) Frame();
    Hub().SendOnLocationVisited("Camp");  // before its 100 ms are over
    EXPECT_EQ(QuestOf("A").currentQuestStepIndex, 1);
}

// The step outlives the sector that holds its zone. It has to notice each load, place a new zone
// there, and let go of the old one on unload.
TEST_F(MainQuestTest, AVisitStepPlacesItsZoneInItsSectorAndAgainAfterEachLoadOfIt) {
    Quest("a", "A",
          {Step("visit", R"({"type": "VisitLocationQuestStep", "LocationNameKey": "Camp",
                                       "sector": "Sector13", "markPoint": [4, 5]})"),
           Step("next", R"({"type": "ClaimRewardQuestStep"})")});
    // The template holds no location or position. The step fills them in from LocationNameKey and
    // markPoint, which is what the checks on "Camp" and (4, 5) establish.
    folder.Write("templates/quests/trigger_zone.json", R"({"components": [{"type": "QuestTriggerZone"}]})");
    // With a different sector loaded, an empty Zone() shows that the step waits for its own sector
    // and does not take whichever is there.
    auto* other = engine_.Scenes().Load("Sector12", engine::LoadMode::additive).get();
    (void)other;
    Manager();
    Advance(2.1);
    // This pointer is used across several loads and unloads, which works because the step does not
    // belong to the sector being unloaded.
    auto* step = dynamic_cast<VisitLocationQuestStep*>(MainStep("A"));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Zone(), nullptr) << "another sector is loaded";

    // The second round matters most: a step that reacted to the first load alone would pass round
    // 0 and fail here.
    for (int load = 0; load < 2; ++load) {
        engine_.Scenes().Load("Sector13", engine::LoadMode::additive);
        Advance(0.2);
        engine::Scene* sector = engine_.Scenes().Find("Sector13");
        ASSERT_NE(sector, nullptr);
        ASSERT_NE(step->Zone(), nullptr) << "load " << load;
        EXPECT_EQ(&step->Zone()->GetScene(), sector);
        EXPECT_EQ(step->Zone()->Position(), glm::vec2(4, 5));
        EXPECT_EQ(step->Zone()->GetComponent<QuestTriggerZone>()->location, "Camp");
        engine_.Scenes().Unload(*sector);
        // The unload gets a frame to take effect. After that Zone() must give null and not the
        // address of an object that is gone.
        Frame();
        EXPECT_EQ(step->Zone(), nullptr) << "it went with its sector";
    }
}

/// The live NPCs of a kind, in every scene.
std::vector<NPC*> Living(engine::SceneManager& scenes, const std::string& entityName) {
    std::vector<NPC*> living;
    // NPCs being destroyed, or in a scene being unloaded, can still turn up in the search.
    // Counting them would make a leftover look like a second spawn.
    for (NPC* npc : scenes.FindComponents<NPC>(true))
        if (npc->EntityName == entityName && !npc->Owner().Destroying() && !npc->Owner().GetScene().Unloading())
            living.push_back(npc);
    return living;
}

// The NPC comes some time after its sector has loaded, and the test disturbs that wait in two
// ways: by switching the step off and on, and by leaving the sector. Neither may lose the NPC or
// produce two.
TEST_F(MainQuestTest, AFindStepSpawnsOneNpcInEachNewLoadOfItsSectorAlsoWhenTheWaitIsInterrupted) {
    // Each sector holds an enemy factory, as the real ones do.
    engine_.Scenes().SetBuilder([](engine::Scene& scene, engine::SceneLoad&) -> engine::Task<> {
        scene.CreateObject("Enemies").AddComponent<EnemyFactory>();
        // Makes the lambda a coroutine, as its Task return type needs; without it no Task would be
        // returned.
        co_return;
    });
    folder.Write("templates/quests/npc_finder.json", R"({"components": [{"type": "QuestNpcFinder"}]})");
    Quest("a", "A",
          {Step("find", R"({"type": "FindNpcQuestStep", "NpcToFind": "templates/npcs/zombie.json",
                                      "sector": "Sector13"})"),
           Step("next", R"({"type": "ClaimRewardQuestStep"})")});
    Manager();
    Advance(2.1);
    auto* step = dynamic_cast<FindNpcQuestStep*>(MainStep("A"));
    ASSERT_NE(step, nullptr);
    // Returns the newly loaded scene. A pointer from an earlier call is no longer valid after
    // leave(), so the test fetches it again before each check. The 0.2 seconds are short enough to
    // return while the spawn is still waiting.
    const auto load = [&] {
        engine_.Scenes().Load("Sector13", engine::LoadMode::additive);
        Advance(0.2);
        return engine_.Scenes().Find("Sector13");
    };
    const auto leave = [&] {
        engine_.Scenes().Unload(*engine_.Scenes().Find("Sector13"));
        Frame();
    };
    // A failed ASSERT_EQ leaves this lambda and not the test. It has to come first, because the
    // lines after it read living[0].
    const auto expectOneIn = [&](engine::Scene* sector, const char* when) {
        const auto living = Living(engine_.Scenes(), "Zombie");
        ASSERT_EQ(living.size(), 1u) << when;
        EXPECT_EQ(&living[0]->Owner().GetScene(), sector) << when;
        EXPECT_EQ(step->SpawnedNpc(), living[0]) << when;
        EXPECT_NE(sector->FindComponent<QuestNpcFinder>(true), nullptr) << when;
    };

    engine::Scene* sector = load();
    // Both calls happen without a frame in between. The wait that was cut off must be taken up
    // again, but not run twice.
    step->Owner().SetActive(false);  // hidden and shown again while the spawn waits
    step->Owner().SetActive(true);
    Advance(1.0);
    expectOneIn(sector, "hidden and shown during the wait");

    leave();
    EXPECT_TRUE(Living(engine_.Scenes(), "Zombie").empty()) << "it went with its sector";
    load();
    // Together with the 0.2 seconds inside load() the sector has been there for 0.5 seconds, still
    // before the NPC appears. The full second used elsewhere brings it to 1.2, by when it stands
    // there.
    Advance(0.3);
    leave();  // travel on before the NPC came, and back
    sector = load();
    // Long enough for a wait left over from the abandoned visit to show itself as a second zombie.
    Advance(1.0);
    expectOneIn(sector, "travel during the wait");

    // Here the earlier NPC really had spawned, so the step must not take its work as done and skip
    // the new load.
    leave();
    sector = load();
    Advance(1.0);
    expectOneIn(sector, "a later load");
}

// Compares two start objects. Quest A names no sector, so its object is placed once, where the
// step begins; quest B names Sector13, so its object comes back with each load of that sector.
TEST_F(MainQuestTest, AStartObjectStandsOnceWhereItsStepBeganOrInItsOwnSectorAfterEachLoad) {
    folder.Write("templates/quests/test/loose_mark.json", R"({"name": "LooseMark", "components": []})");
    folder.Write("templates/quests/test/sector_mark.json", R"({"name": "SectorMark", "components": []})");
    folder.Write("templates/quests/trigger_zone.json", R"({"components": [{"type": "QuestTriggerZone"}]})");
    const auto next = Step("next", R"({"type": "ClaimRewardQuestStep"})");
    Quest("a", "A",
          {Step("act", R"({"type": "DoActionQuestStep", "actionType": "CreateBed",
                                     "PrefabToSpawnOnStart": "templates/quests/test/loose_mark.json"})"),
           next});
    Quest("b", "B",
          {Step("visit", R"({"type": "VisitLocationQuestStep", "LocationNameKey": "Camp", "sector": "Sector13",
                                       "PrefabToSpawnOnStart": "templates/quests/test/sector_mark.json"})"),
           next});
    // Counts by name over the root objects of all loaded scenes, so a copy placed in the wrong
    // scene is noticed too. Scenes and objects on their way out are skipped.
    const auto count = [&](const char* name) {
        int made = 0;
        for (std::size_t i = 0; i < engine_.Scenes().SceneCount(); ++i) {
            engine::Scene& scene = engine_.Scenes().SceneAt(i);
            if (scene.Unloading()) continue;
            for (std::size_t root = 0; root < scene.RootCount(); ++root)
                if (scene.Root(root).Name() == name && !scene.Root(root).Destroying()) ++made;
        }
        return made;
    };
    // Must be loaded before the step begins, because the loose object is expected in this scene.
    engine_.Scenes().Load("Sector12", engine::LoadMode::additive);
    Frame();
    engine::Scene* first = engine_.Scenes().Find("Sector12");
    ASSERT_NE(first, nullptr);
    Manager();
    Advance(2.1);
    ASSERT_NE(first->Find("LooseMark"), nullptr) << "placed where the step began";
    EXPECT_EQ(count("SectorMark"), 0) << "its sector is not loaded";

    // Takes the loose object away with its scene. From here on its count has to stay 0, even
    // though its step is still open and another sector arrives.
    engine_.Scenes().Unload(*first);
    Frame();
    for (int load = 0; load < 2; ++load) {
        engine_.Scenes().Load("Sector13", engine::LoadMode::additive);
        Advance(0.2);
        engine::Scene* sector = engine_.Scenes().Find("Sector13");
        ASSERT_NE(sector, nullptr);
        EXPECT_EQ(count("LooseMark"), 0) << "load " << load << ": not placed again elsewhere";
        EXPECT_EQ(count("SectorMark"), 1) << "load " << load;
        EXPECT_NE(sector->Find("SectorMark"), nullptr) << "load " << load;
        engine_.Scenes().Unload(*sector);
        Frame();
    }
}

// Calls OnTriggerEnter by hand, so no physics has to run, and no quest is needed because the zone
// reports to the hub by itself.
TEST_F(MainQuestTest, TheTriggerZoneReportsTheFirstCharacterOnceAndGoes) {
    auto& zoneObject = scene_->CreateObject("Zone");
    auto& zone = zoneObject.AddComponent<QuestTriggerZone>();
    zone.location = "Camp";
    auto& rock = scene_->CreateObject("Rock").AddComponent<engine::BoxCollider>();
    auto& body = character->Owner().AddComponent<engine::BoxCollider>();
    visited.clear();
    Hub().OnLocationVisited.Add(&CountVisit);
    // Something other than the character must neither be reported nor use up the zone's one
    // report.
    zone.OnTriggerEnter(rock);
    EXPECT_TRUE(visited.empty());
    zone.OnTriggerEnter(body);
    // No frame has passed, so the zone is marked for destruction but still exists and can be
    // entered. It must stay silent by itself.
    zone.OnTriggerEnter(body);
    Hub().OnLocationVisited.Remove(&CountVisit);
    EXPECT_EQ(visited, std::vector<std::string>{"Camp"});
    EXPECT_TRUE(zoneObject.Destroying());
}

// Follows one trigger through its states: not armed, disarmed on leaving, armed without a step
// that wants the action, and armed with one. Only in the last does the button lead to a report.
TEST_F(MainQuestTest, TheActionTriggerIsArmedExactlyWhileTheCharacterIsInside) {
    auto& triggerObject = scene_->CreateObject("Door");
    auto& trigger = triggerObject.AddComponent<DoActionTrigger>();
    trigger.actionType = ActionType::Open;
    auto& rock = scene_->CreateObject("Rock").AddComponent<engine::BoxCollider>();
    auto& body = character->Owner().AddComponent<engine::BoxCollider>();
    actions = 0;
    Hub().OnActionPerformed.Add(&CountAction);

    trigger.OnTriggerEnter(rock);
    GlobalEvents::SendOnInteractionButtonDown();
    EXPECT_EQ(actions, 0) << "only the character arms it";
    trigger.OnTriggerEnter(body);
    trigger.OnTriggerExit(body);
    GlobalEvents::SendOnInteractionButtonDown();
    EXPECT_EQ(actions, 0) << "the character has left";
    // The character stays inside from here to the end of the test, so the arming must also survive
    // the start of the quest further down.
    trigger.OnTriggerEnter(body);
    trigger.OnTriggerExit(rock);
    EXPECT_TRUE(trigger.canBeTrigered()) << "another collider leaving does not disarm it";
    GlobalEvents::SendOnInteractionButtonDown();
    EXPECT_EQ(actions, 0) << "no step waits for the action yet";
    EXPECT_FALSE(triggerObject.Destroying()) << "it stays for the step that will";

    // The step that wants Open appears only now. The same button press that had no effect before
    // must work without the character entering again.
    Quest("q1", "DOOR", {Step("open", R"({"type": "DoActionQuestStep", "actionType": "Open"})")});
    Manager();
    Advance(2.1);
    ASSERT_NE(MainStep("DOOR"), nullptr);
    GlobalEvents::SendOnInteractionButtonDown();
    // The second press comes before a frame could remove the trigger, so the count of 1 shows that
    // it reports once by itself.
    GlobalEvents::SendOnInteractionButtonDown();
    Hub().OnActionPerformed.Remove(&CountAction);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(lastAction, ActionType::Open);
    EXPECT_TRUE(triggerObject.Destroying());
}

TEST_F(MainQuestTest, TheFinderReportsItsNpcOnceItStandsInTheCamerasView) {
    auto& camera = scene_->CreateObject("Camera").AddComponent<engine::Camera>();
    camera.SetScreenSize({1920, 1080});
    NPC& zombie = Creature("Zombie");
    zombie.Owner().SetPosition({500, 0});
    auto& finderObject = scene_->CreateObject("Finder");
    // Kept inactive until the NPC is set and the listener is added, so the finder does not start
    // its work without a target.
    finderObject.SetActive(false);
    finderObject.AddComponent<QuestNpcFinder>().npcToFind = &zombie;
    found = 0;
    Hub().OnCreatureFound.Add(&CountFound);
    finderObject.SetActive(true);
    Advance(0.5);
    EXPECT_EQ(found, 0);
    // Moves the zombie from far outside the view to near its middle. Being visible is not enough:
    // the report waits for the finder's next look.
    zombie.Owner().SetPosition({1, 1});
    Advance(2);
    EXPECT_EQ(found, 0) << "it looks every 3 s";
    // The clock goes 0.5 + 2 = 2.5 seconds, before the look at 3, then 3.5, just past it. Three
    // more seconds cover a further look, which must not report again.
    Advance(1);
    Advance(3);
    Hub().OnCreatureFound.Remove(&CountFound);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(engine_.Scenes().FindComponent<QuestNpcFinder>(true), nullptr) << "it went once it had reported";
}

}  // namespace
}  // namespace greyfen
