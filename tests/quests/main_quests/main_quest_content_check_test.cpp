/*
 * Runs the main quest check over a small but complete content tree, kept here as paths with their
 * texts, and compares the message it throws. FaultsWith writes the tree to a folder with some
 * files replaced, opens a store and a quest world over it and returns the message, or an empty
 * string if the check passes. StepWith, QuestWith and TextsWithout derive a replacement file from
 * the sound one, so that a case differs from it in a single key. The expected messages are
 * compared in full, which makes their wording and order part of what these tests hold fixed.
 */
#include "quests/main_quests/main_quest_content_check.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/engine_types.h"
#include "engine/scene/schema.h"
#include "quests/quest_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

namespace greyfen {
namespace {

// Serves both as a key of the content tree and as the start of each expected message, so the two
// cannot drift apart.
constexpr const char* kQuest = "quests/01_TaleQuest.json";

/// A sound quest with a step of every kind in a two-sector world: each case below breaks one file of it.
const std::map<std::string, std::string> kTale = {
    {"texts/English.json", R"({"MainQuest.Tale": "Tale", "MainQuest.TalePart1": "One", "MainQuest.Tale.Step": "Go",
        "MainQuest.Tale.Start": "Now", "MainQuest.Story.Do": "Do", "MainQuest.ClaimReward": "Claim",
        "DescWords.Bed": "a bed", "Creatures.Elder": "Elder", "Creatures.Rat": "Rat", "Creatures.Lost": "Lost",
        "Location.Well": "The well", "Stuff.Pelt": "Pelt",
        "MainQuest.TaleQuest.Dialogue1Speech1Line1": "Hello.", "MainQuest.TaleQuest.Dialogue1Speech1Answer1": "Hi.",
        "MainQuest.TaleQuest.Dialogue1Speech1Answer2": "Bye.", "MainQuest.TaleQuest.Dialogue1Speech2Line1": "Good.",
        "MainQuest.TaleQuest.Dialogue1Speech2Line2": "Pity.", "MainQuest.TaleQuest.Dialogue1Speech2Answer1": "Yes.",
        "MainQuest.TaleQuest.Dialogue1Speech2Answer2": "No."})"},
    {"items/pelt.json",
     R"({"type": "Stuff", "Type": "Stuff", "id": "pelt", "itemName": "Pelt", "rarityType": "Common"})"},
    {"items/_stuff.json", R"({"type": "Stuff", "id": "stuff", "itemName": "Stuff"})"},
    {"templates/elder.json", R"({"components": [{"type": "Beast", "EntityName": "Elder"}]})"},
    {"templates/rat.json", R"({"components": [{"type": "Beast", "EntityName": "Rat"}]})"},
    {"templates/lost.json", R"({"components": [{"type": "Beast", "EntityName": "Lost"}]})"},
    {"templates/crate.json", R"({"components": [{"type": "DoActionTrigger", "actionType": "Open"}]})"},
    {"templates/building.json",
     R"({"components": [{"type": "DoActionTrigger", "actionType": "CreateConstructObject"}]})"},
    // 20 units square, from the origin down and to the right.
    {"maps/ground.tmj", R"({"orientation": "orthogonal", "infinite": false, "width": 2, "height": 2,
        "tilewidth": 640, "tileheight": 640, "tilesets": [],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 2, "height": 2, "data": [0, 0, 0, 0]}]})"},
    {"scenes/Sector1.json", R"({"map": "maps/ground.tmj", "objects": [
        {"name": "Camp", "components": [{"type": "StalkerNPCSpawner",
                                         "spawnElements": [{"prefab": "templates/elder.json", "priority": 1}]}]},
        {"name": "Den", "components": [{"type": "SpawnZone",
                                        "spawnElements": [{"prefab": "templates/rat.json", "priority": 1}]}]},
        {"template": "templates/crate.json"}]})"},
    {"scenes/Sector2.json", R"({"map": "maps/ground.tmj", "objects": []})"},
    {"quests/00_PrologueQuest.json", R"({"type": "QuestInfoSO", "Id": "PrologueQuest"})"},
    {"quests/_base.json", R"({"type": "QuestInfoSO", "Id": "Base"})"},
    {kQuest, R"({"type": "QuestInfoSO", "Id": "TaleQuest", "Name": "Tale", "QuestPart": 1,
        "questPrerequisites": ["quests/00_PrologueQuest.json"], "rewardItems": ["items/pelt.json"],
        "QuestSteps": ["templates/quests/Tale/talk.json", "templates/quests/Tale/visit.json",
                       "templates/quests/Tale/find.json", "templates/quests/Tale/kill.json",
                       "templates/quests/Tale/open.json", "templates/quests/Tale/build.json",
                       "templates/quests/Tale/bed.json", "templates/quests/Tale/claim.json"],
        "AdditionalQuestSteps": ["templates/quests/Tale/deliver.json"]})"},
    {"templates/quests/Tale/talk.json", R"({"components": [{"type": "TalkToNpcQuestStep", "HasAdditionalStep": true,
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "StartMessageNamekey": "Tale.Start",
        "NpcToTalkTo": "templates/elder.json", "sector": "Sector1", "DialogueID": 1}]})"},
    {"templates/quests/Tale/visit.json", R"({"components": [{"type": "VisitLocationQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "LocationNameKey": "Well",
        "markPoint": [10, -10], "sector": "Sector2"}]})"},
    {"templates/quests/Tale/find.json", R"({"components": [{"type": "FindNpcQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "NpcToFind": "templates/lost.json",
        "SpawnPosition": "Points", "sector": "Sector2"}],
        "children": [{"name": "Points", "components": [{"type": "QuestSpawnPoints", "spawnPoints": [[5, -5], [6, -6]]}]}]})"},
    {"templates/quests/Tale/kill.json", R"({"components": [{"type": "KillNpcQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "npcToKill": "templates/rat.json",
        "sector": "Sector1"}]})"},
    {"templates/quests/Tale/open.json", R"({"components": [{"type": "DoActionQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "actionType": "Open"}]})"},
    {"templates/quests/Tale/build.json", R"({"components": [{"type": "DoActionQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "actionType": "CreateConstructObject",
        "PrefabToSpawnOnStart": "templates/building.json"}]})"},
    {"templates/quests/Tale/bed.json", R"({"components": [{"type": "DoActionQuestStep",
        "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do", "actionType": "CreateBed"}]})"},
    {"templates/quests/Tale/claim.json",
     R"({"components": [{"type": "ClaimRewardQuestStep", "DescriptionNamekey": "Tale.Step"}]})"},
    {"templates/quests/Tale/deliver.json", R"({"components": [{"type": "ItemsToDeliverQuestStep",
        "IsAdditionalQuest": true, "DescriptionNamekey": "Tale.Step", "ToDoDescriptionKey": "Story.Do",
        "itemsToFind": [{"ItemID": "pelt", "Namekey": "Pelt", "Quality": "Common", "ItemType": "Stuff"}]}]})"},
};

/// The faults of the quest once the given files replace those of the sound quest.
std::string FaultsWith(const std::map<std::string, std::string>& changed) {
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    // A replaced file is written once, with its new text, while the others keep the sound text.
    // The store is made only after the whole tree is on disk.
    for (const auto& [path, text] : kTale) folder.Write(path, changed.contains(path) ? changed.at(path) : text);
    // Paths that the sound tree lacks are added here; without this loop a case that brings a new
    // file would silently test the sound quest.
    for (const auto& [path, text] : changed)
        if (!kTale.contains(path)) folder.Write(path, text);
    engine::AssetStore store(folder.Root());
    engine::RegisterEngineAssets(store);
    QuestWorld world(store);
    // Only a content error counts as a finding. Another kind of exception leaves this function and
    // fails the test, so a crash in parsing cannot pass for a reported fault.
    try {
        CheckMainQuestFile(kQuest, world);
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return {};
}

/// The quest with one key of one step's component set to a new value (or, for null, removed).
std::map<std::string, std::string> StepWith(const std::string& step, const std::string& key,
                                            const nlohmann::json& value) {
    // A misspelt step name makes the lookup below throw, rather than adding a file that no quest
    // refers to.
    const std::string path = "templates/quests/Tale/" + step + ".json";
    nlohmann::json tree = nlohmann::json::parse(kTale.at(path));
    // Passing nullptr gives a JSON null, which stands for removal here, so this helper cannot
    // store an actual null. Each step template has a single component, hence the fixed index 0.
    if (value.is_null())
        tree["components"][0].erase(key);
    else
        tree["components"][0][key] = value;
    return {{path, tree.dump()}};
}

/// The quest file with one key set to a new value.
std::map<std::string, std::string> QuestWith(const std::string& key, const nlohmann::json& value) {
    nlohmann::json quest = nlohmann::json::parse(kTale.at(kQuest));
    // The value replaces the whole entry and is not appended to it. A braced argument becomes a
    // JSON array, so {"items/_stuff.json"} is a list of one, while the plain string given for
    // NextQuest stays a string.
    quest[key] = value;
    return {{kQuest, quest.dump()}};
}

/// The English texts without one key.
std::map<std::string, std::string> TextsWithout(const std::string& key) {
    nlohmann::json texts = nlohmann::json::parse(kTale.at("texts/English.json"));
    // Erasing a key that is not there does nothing, so a mistyped key leaves the texts sound and
    // the case fails for want of its fault.
    texts.erase(key);
    return {{"texts/English.json", texts.dump()}};
}

TEST(MainQuestContentCheck, ASoundQuestWithEveryKindOfStepPasses) {
    // The other cases rest on this one: if the unchanged tree had a fault of its own, it would
    // turn up in their messages too.
    EXPECT_EQ(FaultsWith({}), "");
    // A base only has to load.
    RegisterAllComponents();
    testing_support::ContentFolder folder;
    // The step gone.json is never written, so a check that followed the steps of a base would
    // throw here.
    folder.Write("quests/_base.json", R"({"type": "QuestInfoSO", "Id": "Base", "QuestSteps": ["gone.json"]})");
    engine::AssetStore store(folder.Root());
    engine::RegisterEngineAssets(store);
    QuestWorld world(store);
    EXPECT_NO_THROW(CheckMainQuestFile("quests/_base.json", world));
}

// One row of the fault table: which files to replace and the message that must follow. The map
// holds whole file texts by path, not patches.
struct BrokenQuest {
    const char* what;
    std::map<std::string, std::string> changed;
    std::string fault;  ///< after "quests/01_TaleQuest.json: "
};

// GoogleTest finds this by argument lookup and prints the label for a failing parameter in place
// of the raw bytes of the struct.
void PrintTo(const BrokenQuest& broken, std::ostream* out) { *out << broken.what; }

class MainQuestContentFaults : public testing::TestWithParam<BrokenQuest> {};

TEST_P(MainQuestContentFaults, AreNamedWithTheirPlace) {
    const BrokenQuest& broken = GetParam();
    // Equality, not a search within the text, means that an extra fault fails the case as well.
    // The quest's path appears once at the front; several faults are joined by "; ", and each
    // fault of a step repeats that step's path.
    EXPECT_EQ(FaultsWith(broken.changed), std::string(kQuest) + ": " + broken.fault) << broken.what;
}

// Elder stands only in Sector1, through the Camp's spawner, so the talk fails once it is moved to
// the empty Sector2. In the dialogue, the second answer of the first speech is optional, but if it
// exists the line it leads to, Speech2Line2, must exist too. That is why the unwritten dialogue 2
// reports just its first line and first answer.
const std::string kTalk = "templates/quests/Tale/talk.json: ";
// The ground map spans 20 units to the right and 20 down, so x runs from 0 to 20 and y from 0 to
// -20. The sound mark [10, -10] is the middle; [30, -10] lies 10 units past the right edge.
const std::string kVisit = "templates/quests/Tale/visit.json: ";
// No sector spawns the creature to be found, and the sound quest still passes: this step brings
// its own spawn points. SpawnPosition must therefore name a child of the template that carries
// them, as "Points" does.
const std::string kFind = "templates/quests/Tale/find.json: ";
// Rats come only from the Den in Sector1, so a kill set in Sector2 could not be fulfilled. Text
// keys are looked up with a prefix: the value "Tale.Gone" is reported as "MainQuest.Tale.Gone".
const std::string kKill = "templates/quests/Tale/kill.json: ";
// The delivery repeats data of the item it asks for. With an unknown ItemID there is nothing to
// compare and one fault results; with a known one, name, kind and rarity are each compared, which
// gives three faults in that order.
const std::string kDeliver = "templates/quests/Tale/deliver.json: ";

// Several cases depend on something being unique in the sound tree. Only the talk sets
// HasAdditionalStep, so clearing it leaves the delivery without a beginning. Only the building
// template has a trigger for CreateConstructObject, and no sector places it, so removing the
// step's start object removes the last trigger. CreateBed has no trigger anywhere and still
// passes. A quest's name text is composed from its name and part: "Tale" with part 1 needs
// MainQuest.TalePart1.
INSTANTIATE_TEST_SUITE_P(
    EachFault, MainQuestContentFaults,
    testing::Values(
        // The chain and the rewards.
        BrokenQuest{"a missing prerequisite", QuestWith("questPrerequisites", {"quests/00_Gone.json"}),
                    "questPrerequisites: no asset \"quests/00_Gone.json\""},
        BrokenQuest{"a base as the next quest", QuestWith("NextQuest", "quests/_base.json"),
                    "NextQuest: quests/_base.json is no quest of the chain in \"quests\""},
        BrokenQuest{"a base item as a reward", QuestWith("rewardItems", {"items/_stuff.json"}),
                    "rewardItems: items/_stuff.json is no item of the database"},
        BrokenQuest{"a quest name without a text", TextsWithout("MainQuest.TalePart1"),
                    "Name: no text \"MainQuest.TalePart1\""},
        // The steps and their lists.
        BrokenQuest{"a step that is no step",
                    {{"templates/quests/Tale/bed.json", R"({"components": []})"}},
                    "templates/quests/Tale/bed.json: carries no quest step"},
        BrokenQuest{"a main step flagged additional", StepWith("kill", "IsAdditionalQuest", true),
                    kKill + "IsAdditionalQuest is set, but the step is a main step"},
        BrokenQuest{"an additional step that nothing begins", StepWith("talk", "HasAdditionalStep", false),
                    "AdditionalQuestSteps: no main step begins it (HasAdditionalStep)"},
        BrokenQuest{"a delivery as a main step",
                    QuestWith("QuestSteps", {"templates/quests/Tale/talk.json", "templates/quests/Tale/deliver.json"}),
                    kDeliver + "IsAdditionalQuest is set, but the step is a main step; " + kDeliver +
                        "a delivery as a main step never ends: no talk opens the dialogue meanwhile"},
        BrokenQuest{"a step description without a text", StepWith("kill", "DescriptionNamekey", "Tale.Gone"),
                    kKill + "no text \"MainQuest.Tale.Gone\""},
        // The NPCs and their sectors.
        BrokenQuest{"a talk whose NPC stands elsewhere", StepWith("talk", "sector", "Sector2"),
                    kTalk + "NpcToTalkTo: Elder stands nowhere in Sector2"},
        BrokenQuest{"a talk without a sector", StepWith("talk", "sector", nullptr), kTalk + "sector: none"},
        BrokenQuest{"an NPC without an entity name",
                    {{"templates/elder.json", R"({"components": [{"type": "Beast"}]})"}},
                    kTalk + "NpcToTalkTo: templates/elder.json is no NPC with an entity name"},
        BrokenQuest{"an NPC without a shown name", TextsWithout("Creatures.Lost"),
                    kFind + "NpcToFind: no text \"Creatures.Lost\""},
        BrokenQuest{"a kill of a creature that spawns elsewhere", StepWith("kill", "sector", "Sector2"),
                    kKill + "npcToKill: Rat spawns nowhere in Sector2"},
        BrokenQuest{"a find without its points", StepWith("find", "SpawnPosition", "Nowhere"),
                    kFind + "SpawnPosition: no child \"Nowhere\" with spawn points"},
        // The places.
        BrokenQuest{"a visit in a sector that does not exist", StepWith("visit", "sector", "Sector9"),
                    kVisit + "sector: no sector scene \"Sector9\""},
        BrokenQuest{"a visit off the map", StepWith("visit", "markPoint", {30, -10}),
                    kVisit + "markPoint: [30, -10] lies off the map of Sector2"},
        BrokenQuest{"a place without a shown name", TextsWithout("Location.Well"),
                    kVisit + "no text \"Location.Well\""},
        // The delivery.
        BrokenQuest{
            "a delivery of an item that does not exist",
            StepWith("deliver", "itemsToFind", nlohmann::json::parse(R"([{"ItemID": "gone", "Namekey": "Gone"}])")),
            kDeliver + "itemsToFind[0]: ItemID \"gone\" names no item"},
        BrokenQuest{
            "a delivery that describes another item",
            StepWith("deliver", "itemsToFind",
                     nlohmann::json::parse(
                         R"([{"ItemID": "pelt", "Namekey": "Fur", "Quality": "Rare", "ItemType": "Artifact"}])")),
            kDeliver + "itemsToFind[0]: Namekey is not \"Pelt\", the name of pelt; " + kDeliver +
                "itemsToFind[0]: ItemType is not Stuff, the kind of pelt; " + kDeliver +
                "itemsToFind[0]: Quality is not Common, the rarity of pelt"},
        // The actions.
        BrokenQuest{"an action that no area reports", StepWith("build", "PrefabToSpawnOnStart", nullptr),
                    "templates/quests/Tale/build.json: actionType: no DoActionTrigger for CreateConstructObject in "
                    "any sector or in the step's start object"},
        // The dialogue.
        BrokenQuest{"a line that an answer leads to", TextsWithout("MainQuest.TaleQuest.Dialogue1Speech2Line2"),
                    kTalk + "no text \"MainQuest.TaleQuest.Dialogue1Speech2Line2\""},
        BrokenQuest{"a second answer of a later speech", TextsWithout("MainQuest.TaleQuest.Dialogue1Speech2Answer2"),
                    kTalk + "no text \"MainQuest.TaleQuest.Dialogue1Speech2Answer2\""},
        BrokenQuest{"a talk whose dialogue is not written", StepWith("talk", "DialogueID", 2),
                    kTalk + "no text \"MainQuest.TaleQuest.Dialogue2Speech1Line1\"; " + kTalk +
                        "no text \"MainQuest.TaleQuest.Dialogue2Speech1Answer1\""}));

/// A first speech may offer a single answer, so that the window shows one button.
TEST(MainQuestContentCheck, AFirstSpeechMayOfferOneAnswer) {
    nlohmann::json texts = nlohmann::json::parse(kTale.at("texts/English.json"));
    texts.erase("MainQuest.TaleQuest.Dialogue1Speech1Answer2");
    // The line goes together with the answer that leads to it. Removing the line alone is a fault,
    // as the table shows, because the second answer would then lead to a missing text.
    texts.erase("MainQuest.TaleQuest.Dialogue1Speech2Line2");
    EXPECT_EQ(FaultsWith({{"texts/English.json", texts.dump()}}), "");
}

}  // namespace
}  // namespace greyfen
