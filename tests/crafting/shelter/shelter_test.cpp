// The shelter over a small fixture of the shipped templates: one section with two floor spots and a wall spot,
// the builder and the adjustment panel on a canvas, the device's settings, and a messenger for the popups.
#include "core/popups/messenger.h"
#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "crafting/shelter/construct_object_adjustment_panel.h"
#include "crafting/shelter/construct_object_creator.h"
#include "crafting/shelter/shelter_objects.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/shelter/shelter_twin.h"
#include "crafting/workbench/workbench.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "player/death/player_death.h"
#include "player/stats/player_stats.h"
#include "support/save_folder.h"
#include "support/shipped_content.h"
#include "support/weighted_gestures.h"
#include "ui/labels/twin_info_label.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace greyfen {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TypeEnum = ConstructObjectDataContainer::TypeEnum;
using QualityEnum = ConstructObjectDataContainer::QualityEnum;

// Fixture shared by every test below. The builder, the panel and the popup messenger are made once
// in the constructor, while the shelter itself can be torn down and made again by Restart. What a
// test leaves in the settings and in the save folder is therefore the only way one shelter can
// pass anything on to the next.
class ShelterTest : public testing_support::SaveFolder, public testing_support::ShippedItemsTest {
protected:
    ShelterTest() {
        // Settings and save folder are bound before anything is instantiated, so the section made
        // at the end of this constructor already reads from this test's own storage.
        engine_.ProjectContext().Bind(settings);
        SaveLoad::Use(&folder, "test");
        CommonData::Reset();
        engine::Instantiate("templates/popups/messenger.json", *scene_);
        auto& canvas = scene_->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        creator = engine::Instantiate("templates/shelter/construct_creator.json", canvas)
                      .GetComponent<ConstructObjectCreator>();
        panel = engine::Instantiate("templates/shelter/construct_adjustment.json", canvas)
                    .GetComponent<ConstructObjectAdjustmentPanel>();
        MakeShelter();
    }
    ~ShelterTest() override {
        // The save classes keep static state that would leak into the next test. SaveLoad holds a
        // pointer to this fixture's folder, so it has to let go here, while the base class that
        // owns the folder is still alive.
        CommonData::Reset();
        SaveLoad::Use(nullptr, "");
        LoadResources::Reset();
    }

    /// The scene's authored section: floor spots 11 at (2, -1) and 12 at (4, -1), wall spot 13 at (6, 0).
    void MakeShelter() {
        auto& root = scene_->CreateObject("Shelter");
        section = &root.AddComponent<ShelterSection>();
        // The id becomes the tail of the settings key, so section 1 is stored under
        // "SectionConstructObjects1", the key that Stored and most tests name.
        section->id = 1;
        Spot(root, "templates/shelter/free_spot.json", 11, {2, -1});
        Spot(root, "templates/shelter/free_spot.json", 12, {4, -1});
        Spot(root, "templates/shelter/wall_spot.json", 13, {6, 0});
        // Tests look into section->constructObjects straight after the constructor or Restart
        // without running a frame of their own, so the frames in which the section starts and
        // gathers its objects have to pass here.
        Frame();
        Frame();
    }
    // Places one template under the section's object and gives it its id before any frame runs.
    // The id has to be unique, because ById finds objects by it and workbenches store their items
    // under it.
    static void Spot(engine::SceneObject& root, const char* path, int id, glm::vec2 at) {
        engine::SceneObject& spot = engine::Instantiate(path, root, at);
        spot.GetComponent<ConstructObjectDataContainer>()->ConstructObjectId = id;
    }
    /// The game ends and starts again with the same settings and files.
    void Restart() {
        // The old section is destroyed and a frame passes before the in-memory save data is
        // dropped, so the new section can only learn what was written out. Each object pointer
        // taken before the call is dead afterwards and has to be fetched again with ById. The
        // builder and the panel are not remade and keep whatever state they were in.
        section->Owner().Destroy();
        Frame();
        CommonData::Reset();
        MakeShelter();
    }

    // Returns the first live entry with that id, or null. Entries are references that turn empty
    // when their object is gone, hence the check before the id is read. Objects already marked for
    // destruction are still found, so run a frame after a build or deletion before asking.
    ConstructObjectDataContainer* ById(int id) const {
        for (const auto& object : section->constructObjects)
            if (object && object->ConstructObjectId == id) return object.Get();
        return nullptr;
    }
    // Parses what the settings hold now, not what the section has in memory. The parser throws on
    // text that is not JSON, so call it only once a build or deletion has stored the list.
    nlohmann::json Stored() const { return nlohmann::json::parse(settings.GetString("SectionConstructObjects1")); }

    /// Opens the builder on a spot, picks the choice of that name and confirms it.
    ConstructObjectDataContainer* Build(int spotId, std::string_view choice) {
        // The builder has to be active and know its spot before the choices can be clicked. The
        // result is whatever stands on the spot after the frame, which is still the free spot if
        // nothing was built, so a caller that needs proof of the build checks the type as well as
        // null.
        creator->Owner().SetActive(true);
        creator->SetCurrentEmptyObject(ById(spotId));
        Click(creator->Owner(), "Choices/" + std::string(choice));
        Click(creator->Owner(), "Preview/Build");
        Frame();
        return ById(spotId);
    }
    /// The popups open now, newest last.
    std::vector<engine::SceneObject*> OpenPopups() const {
        // Destruction takes effect at a frame, so a popup that was just closed can still be a
        // child of the messenger. Skipping the ones marked for destruction lets a test ask in the
        // same frame, as the death test does.
        std::vector<engine::SceneObject*> open;
        engine::SceneObject& root = Messenger::Instance()->Owner();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (root.Child(i).ActiveInHierarchy() && !root.Child(i).Destroying()) open.push_back(&root.Child(i));
        return open;
    }
    // Opens the panel without the switchboard: first visible, then told its object, in the same
    // order Build uses for the builder.
    void Adjust(ConstructObjectDataContainer* object) {
        panel->Owner().SetActive(true);
        panel->SetCurrentWorkbench(object);
    }
    /// How many popups and panels of the scenes show that text.
    int Showing(const std::string& text) {
        // Counts over all loaded scenes and requires an exact match. Popups of an earlier step may
        // still be up, so tests that loop compare with a count taken beforehand instead of
        // expecting 1.
        int count = 0;
        for (const auto* shown : engine_.Scenes().FindComponents<engine::UiText>())
            if (shown->Text() == text && shown->Owner().ActiveInHierarchy()) ++count;
        return count;
    }
    /// Something of the shipped item list in every cell of the workbench, stored in the workbench file.
    static void Fill(WorkbenchObject& workbench) {
        // Setting the cells changes only the bench in memory; the SaveItems call at the end is
        // what puts them into the file that the tests read back with LoadWorkbenches.
        for (ItemSlot* cell : workbench.AllSlots()) {
            cell->SetItem(ItemDatabase::GetItemCopy(ItemDatabase::Items().front()->ID()));
            cell->SetAmount(1);
        }
        workbench.SaveItems(nullptr);
    }
    static bool Empty(const WorkbenchObject& workbench) {
        for (const ItemSlot* cell : workbench.AllSlots())
            if (cell->HasItem()) return false;
        return true;
    }
    /// A folder where the file's temporary copy would be written: the next write of the file fails.
    void BlockWrites(const std::string& name) const { std::filesystem::create_directories(root / (name + ".tmp")); }
    // Has to follow BlockWrites before any write that is meant to succeed. The name is relative to
    // the save folder, so "settings.json" stands for the folder "settings.json.tmp" beside it.
    void UnblockWrites(const std::string& name) const { std::filesystem::remove_all(root / (name + ".tmp")); }

    // The scene owns all three objects and these are plain pointers to them. Only section changes
    // during a test, when Restart makes a new one.
    ConstructObjectCreator* creator = nullptr;
    ConstructObjectAdjustmentPanel* panel = nullptr;
    ShelterSection* section = nullptr;
};

// A build takes the free spot out of the list and appends the new object, so the stored order goes
// from 11, 12, 13 to 12, 13, 11. Nothing is stored before the first build, which is why the key is
// missing at the start.
TEST_F(ShelterTest, ABedIsStoredAfterTheRemainingSpotsAndComesBackAfterARestart) {
    EXPECT_FALSE(settings.HasKey("SectionConstructObjects1"));
    ASSERT_EQ(section->constructObjects.size(), 3U);

    // The builder offers the workbenches, the bed and the door, no more.
    creator->Owner().SetActive(true);
    creator->SetCurrentEmptyObject(ById(11));
    std::vector<std::string> offered;
    // The buttons are compared in order and in full, so a template added to or dropped from the
    // builder shows up here.
    for (const auto& button : creator->buttonsToCreate) offered.push_back(button->Owner().Name());
    EXPECT_THAT(offered, ElementsAre("Construct.WorkbenchCommon", "Construct.WorkbenchRare",
                                     "Construct.WorkbenchLegend", "Construct.WorkbenchMythical", "Bed", "Door"));
    EXPECT_EQ(TextAt(creator->Owner(), "Choices/Bed/Label"), "Build a bed");
    // Hidden again so that Build below starts from a closed builder, as a player would.
    creator->Owner().SetActive(false);

    ConstructObjectDataContainer* bed = Build(11, "Bed");
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->type, TypeEnum::Bed);
    EXPECT_THAT(bed->Namekey, ::testing::MatchesRegex("Bed_[0-9]+"));
    EXPECT_FALSE(creator->Owner().ActiveSelf()) << "the builder closes after building";
    EXPECT_TRUE(creator->buttonsToCreate.empty());

    // The number in the name differs from build to build, so the name is read back here and
    // spliced into the expected text below.
    const std::string name = bed->Namekey;
    // Comparing the whole text pins the field names, their order and the way numbers are written,
    // such as 4.0 for a position. The types can be read off it: 13 is a free floor spot, 12 a free
    // wall spot and 10 a bed.
    EXPECT_EQ(settings.GetString("SectionConstructObjects1"),
              R"([{"namekey":"Free spot","type":13,"quality":0,"constructObjectType":0,"position":{"x":4.0,"y":-1.0},)"
              R"("shelterSectionId":1,"constructObjectId":12},)"
              R"({"namekey":"Free spot","type":12,"quality":0,"constructObjectType":1,"position":{"x":6.0,"y":0.0},)"
              R"("shelterSectionId":1,"constructObjectId":13},)"
              R"({"namekey":")" +
                  name +
                  R"(","type":10,"quality":0,"constructObjectType":0,"position":{"x":2.0,"y":-1.0},)"
                  R"("shelterSectionId":1,"constructObjectId":11}])");

    Restart();
    ASSERT_EQ(section->constructObjects.size(), 3U);
    ConstructObjectDataContainer* back = ById(11);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->type, TypeEnum::Bed);
    EXPECT_EQ(back->Namekey, name);
    EXPECT_EQ(back->Owner().Name(), name);
    // The type alone could come from the record; finding the Bed component shows that the bed's
    // own template was instantiated in place of the authored spot.
    EXPECT_NE(back->Owner().GetComponent<Bed>(), nullptr);
    EXPECT_EQ(back->Owner().Position(), glm::vec2(2, -1));
    EXPECT_EQ(ById(12)->type, TypeEnum::EmptyFloor);
}

TEST_F(ShelterTest, ADeletedObjectLeavesAFreeSpotThatOutlivesARestart) {
    ConstructObjectDataContainer* bed = Build(11, "Bed");
    ASSERT_NE(bed, nullptr);
    Adjust(bed);
    // This call only puts the question up. The deletion happens in DeleteCurentObjectConfirmed,
    // which the test calls directly instead of clicking the popup's button.
    panel->DeleteConstuctObject();
    Frame();
    EXPECT_EQ(ById(11), bed) << "nothing goes before the confirmation";
    panel->DeleteCurentObjectConfirmed();
    Frame();
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    // The bed pointer is dead from here on, because the deletion replaces the object instead of
    // changing it. The free spot takes over the id, so ById(11) finds the replacement.
    ConstructObjectDataContainer* spot = ById(11);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->type, TypeEnum::EmptyFloor);
    EXPECT_EQ(spot->Namekey, "Free spot");
    EXPECT_EQ(spot->Owner().Name(), "Empty object");
    // The freed spot is appended like a built object, so it sits at index 2 behind spots 12 and
    // 13.
    const nlohmann::json stored = Stored();
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored[2]["type"], 13);
    EXPECT_EQ(stored[2]["namekey"], "Free spot");
    EXPECT_EQ(stored[2]["constructObjectId"], 11);

    Restart();
    ASSERT_NE(ById(11), nullptr);
    EXPECT_EQ(ById(11)->type, TypeEnum::EmptyFloor);
    // The component is what makes a spot usable for building, so a record that restored only the
    // type would not be enough.
    EXPECT_NE(ById(11)->Owner().GetComponent<EmptyConstructObject>(), nullptr);
    EXPECT_EQ(section->constructObjects.size(), 3U);
}

TEST_F(ShelterTest, AnEmptyListRemovesTheSectionsEntry) {
    // The key is set first so that its absence at the end proves that saving an empty list removed
    // it, and not merely that it had never been written.
    settings.SetString("SectionConstructObjects1", "[]");
    section->constructObjects.clear();
    section->SaveConstructObjects();
    EXPECT_FALSE(settings.HasKey("SectionConstructObjects1"));
}

TEST_F(ShelterTest, StoredTextThatIsNoListOfRecordsLoadsNothing) {
    // One bad element or field rejects the whole text: a list entry that is a number, a type given
    // as a string, or a position that is not an object all yield no value instead of a partial
    // list.
    for (const char* text : {"", "not json", "{}", "[1]", R"([{"type": "Bed"}])", R"([{"position": 3}])"})
        EXPECT_FALSE(ShelterSection::ReadRecords(text).has_value()) << text;
    // Unknown fields such as "extra" and "magnitude" are ignored and absent ones such as "quality"
    // are accepted. The whole number -2 is read as the float -2.0.
    const auto read = ShelterSection::ReadRecords(
        R"([{"namekey":"Bed_3","type":10,"extra":true,"position":{"x":1.5,"y":-2,"magnitude":2.5},"constructObjectId":7}])");
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1U);
    EXPECT_EQ((*read)[0].namekey, "Bed_3");
    EXPECT_EQ((*read)[0].type, TypeEnum::Bed);
    EXPECT_EQ((*read)[0].position, glm::vec2(1.5F, -2.0F));
    EXPECT_EQ((*read)[0].constructObjectId, 7);

    // Broken text, or a record of a type without a template, leaves the authored spots.
    settings.SetString("SectionConstructObjects1", "[{");
    Restart();
    EXPECT_EQ(section->constructObjects.size(), 3U);
    // The two records name the ids of existing floor spots. Type 2 with quality 2 does load in the
    // Legend test below, so for spot 12 it is quality 4 that finds no template. If the authored
    // spots were removed before the template was looked up, ids 11 and 12 would be missing here.
    settings.SetString(
        "SectionConstructObjects1",
        R"([{"namekey":"Safe_1","type":0,"position":{"x":2,"y":-1},"constructObjectId":11},)"
        R"({"namekey":"Work_5","type":2,"quality":4,"position":{"x":2,"y":-1},"constructObjectId":12}])");
    Restart();
    EXPECT_EQ(ById(11)->type, TypeEnum::EmptyFloor);
    EXPECT_EQ(ById(12)->type, TypeEnum::EmptyFloor);
}

// Fills the section with each name from 0 to 998 but one and expects the builder to find the gap.
TEST_F(ShelterTest, ANewNameDiffersFromEveryNameOfTheSectionInAnyLetterCase) {
    creator->SetCurrentEmptyObject(ById(11));
    creator->Owner().SetActive(false);
    auto& holder = scene_->CreateObject("Names");
    // Odd numbers are written as "bed_" and even ones as "BED_", so 415 gives "bed_415" and 416
    // gives "BED_416". A comparison that respected case would take almost any number for free,
    // while one that ignores case has only 417 left.
    for (int n = 0; n < 999; ++n) {
        if (n == 417) continue;
        auto& named = holder.AddComponent<ConstructObjectDataContainer>();
        named.Namekey = (n % 2 ? "bed_" : "BED_") + std::to_string(n);
        // The names go straight into the section's list and no frame runs before CreateName, so
        // the section has no chance to tidy the list in between.
        section->constructObjects.emplace_back(&named);
    }
    EXPECT_EQ(creator->CreateName("Bed"), "Bed_417");
}

TEST_F(ShelterTest, AWorkbenchStoredAsLegendComesBackFromItsTemplateWithItsId) {
    settings.SetString("SectionConstructObjects1",
                       R"([{"namekey":"Work_8","type":2,"quality":2,"constructObjectType":0,)"
                       R"("position":{"x":4,"y":-1},"shelterSectionId":1,"constructObjectId":12}])");
    Restart();
    ConstructObjectDataContainer* bench = ById(12);
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->quality, QualityEnum::Legend);
    EXPECT_EQ(bench->Namekey, "Work_8");
    auto* workbench = bench->Owner().GetComponent<WorkbenchObject>();
    ASSERT_NE(workbench, nullptr);
    // The bench's storage key is its spot id written as text, not its name "Work_8". Items
    // therefore belong to the spot, which is why a deletion has to clear them.
    EXPECT_EQ(workbench->StorageKey(), "12");
}

TEST_F(ShelterTest, ADeletedWorkbenchLosesItsItemsInTheWorkbenchFileToo) {
    ConstructObjectDataContainer* bench = Build(12, "Construct.WorkbenchCommon");
    ASSERT_NE(bench, nullptr);
    EXPECT_THAT(bench->Namekey, ::testing::MatchesRegex("Work_[0-9]+"));
    Fill(*bench->Owner().GetComponent<WorkbenchObject>());
    // Checks the starting state: without a stored item the emptiness expected further down would
    // prove nothing. The lookup throws if the bench has no entry at all.
    ASSERT_TRUE(CommonData::LoadWorkbenches()->at("12").front().has_value());

    Adjust(bench);
    panel->DeleteCurentObjectConfirmed();
    Frame();
    const auto stored = CommonData::LoadWorkbenches();
    ASSERT_TRUE(stored.has_value());
    // The entry "12" stays in the file with each of its cells empty; the lookup would throw if the
    // key itself had been removed.
    for (const auto& record : stored->at("12")) EXPECT_FALSE(record.has_value());
    // A bench built on the spot again, after a restart, starts empty and stays so over the next one.
    Restart();
    ConstructObjectDataContainer* again = Build(12, "Construct.WorkbenchRare");
    ASSERT_NE(again, nullptr);
    Frame();
    // The new bench has the same id and so the same key as the deleted one. Any record left under
    // "12" would turn up in it.
    EXPECT_TRUE(Empty(*again->Owner().GetComponent<WorkbenchObject>()));
    Restart();
    ASSERT_NE(ById(12)->Owner().GetComponent<WorkbenchObject>(), nullptr);
    EXPECT_TRUE(Empty(*ById(12)->Owner().GetComponent<WorkbenchObject>()));
}

TEST_F(ShelterTest, ADeletionThatCannotBeWrittenChangesNothingAndSaysSo) {
    // The workbench file, then the section's settings, cannot be written in turn.
    for (const std::string blocked : {"saves/CommonDataWorkbenches.json", "settings.json"}) {
        ConstructObjectDataContainer* bench = Build(12, "Construct.WorkbenchCommon");
        ASSERT_NE(bench, nullptr);
        auto* workbench = bench->Owner().GetComponent<WorkbenchObject>();
        Fill(*workbench);
        // The list is captured after the build and before the blocked write, since it has to be
        // found unchanged afterwards.
        const std::string list = settings.GetString("SectionConstructObjects1");
        const std::string refused = "The shelter could not be written, so nothing was taken apart. Is the disk full?";
        const int popups = Showing(refused);

        // Blocked only now, because the build and the filling above have to reach the files.
        BlockWrites(blocked);
        Adjust(bench);
        panel->DeleteCurentObjectConfirmed();
        Frame();
        UnblockWrites(blocked);
        // The write fails because a folder stands where the temporary file should go, and the text
        // is the system's own message for that. TakeErrors also collects the error this test
        // provokes on purpose.
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Is a directory"))) << blocked;
        EXPECT_EQ(Showing(refused), popups + 1) << blocked;
        // Compares the pointer, not just the type: the bench has to be the same object and not a
        // new one put in its place.
        ASSERT_EQ(ById(12), bench) << blocked;
        EXPECT_EQ(section->constructObjects.size(), 3U) << blocked;
        EXPECT_FALSE(Empty(*workbench)) << blocked;
        EXPECT_EQ(settings.GetString("SectionConstructObjects1"), list) << blocked;
        EXPECT_TRUE(CommonData::LoadWorkbenches()->at("12").front().has_value()) << blocked;
        // The next write stores nothing of the refused deletion either.
        settings.Save();
        CommonData::SaveWorkbenches();
        Restart();
        ASSERT_NE(ById(12)->Owner().GetComponent<WorkbenchObject>(), nullptr) << blocked;
        EXPECT_FALSE(Empty(*ById(12)->Owner().GetComponent<WorkbenchObject>())) << blocked;

        // Written again, the deletion goes through whole.
        Adjust(ById(12));
        // After the restart bench and workbench point to destroyed objects, so the panel was given
        // a fresh lookup. This deletion also frees spot 12 for the next pass.
        panel->DeleteCurentObjectConfirmed();
        Frame();
        EXPECT_EQ(ById(12)->type, TypeEnum::EmptyFloor) << blocked;
        EXPECT_EQ(Stored().size(), 3U);
        const auto emptied = CommonData::LoadWorkbenches();
        for (const auto& record : emptied->at("12")) EXPECT_FALSE(record.has_value());
    }
}

// Unlike a deletion, a build is not taken back when the write fails: the bench stays standing and
// the player is only told that it may not survive a restart.
TEST_F(ShelterTest, ABuildThatCannotBeWrittenStandsAndSaysSo) {
    const std::string refused =
        "The shelter could not be written: what you built may be gone after a restart. Is the "
        "disk full?";
    // The section's settings, then the workbench file, cannot be written in turn.
    int spot = 12;
    // The first bench keeps standing on spot 12, so the second pass builds on spot 11. The popup
    // count is taken anew in each pass because the first message may still be showing.
    for (const std::string blocked : {"settings.json", "saves/CommonDataWorkbenches.json"}) {
        const int popups = Showing(refused);
        BlockWrites(blocked);
        ConstructObjectDataContainer* bench = Build(spot, "Construct.WorkbenchCommon");
        UnblockWrites(blocked);
        TakeErrors();
        ASSERT_NE(bench, nullptr) << blocked;
        EXPECT_EQ(bench->type, TypeEnum::Work) << blocked;
        EXPECT_EQ(Showing(refused), popups + 1) << blocked;
        spot = 11;
    }
}

TEST_F(ShelterTest, TheShippedShelterGivesEverySpotAnIdOfItsOwnOverAllItsSections) {
    // The ids key the workbench file: two spots of one id would share a bench's items.
    engine::SceneObject& shipped = engine::Instantiate("templates/world/sector13/shelter.json", *scene_);
    Frame();
    std::set<int> ids;
    int spots = 0, sections = 0;
    for (ShelterSection* each : engine_.Scenes().FindComponents<ShelterSection>())
        if (each->Owner().IsChildOf(shipped)) {
            ++sections;
            for (const ConstructObjectDataContainer* spot : each->GetConstructObjects()) {
                ++spots;
                // Inserting into the set reports false when the id was there already, and the
                // message then names the repeated id. One set serves all sections, so a repeat
                // across two sections is caught as well.
                EXPECT_TRUE(ids.insert(spot->ConstructObjectId).second) << spot->ConstructObjectId;
            }
        }
    // These lower bounds keep the test from passing on nothing: with no sections or spots found,
    // the loops above would not check a single id.
    EXPECT_GE(sections, 2);
    EXPECT_GE(spots, 8);
}

TEST_F(ShelterTest, AConfirmedDeletionRemovesTheObjectAskedAboutThoughThePanelMovedOn) {
    ConstructObjectDataContainer* bed = Build(11, "Bed");
    ConstructObjectDataContainer* door = Build(12, "Door");
    ASSERT_TRUE(bed && door);
    // The question is put while the panel shows the bed, and the panel then turns to the door.
    // Confirming has to act on the object remembered by the question, not on the panel's current
    // one.
    Adjust(bed);
    panel->DeleteConstuctObject();
    Adjust(door);  // the question about the bed is still up
    engine::SceneObject& root = Messenger::Instance()->Owner();
    // Clicks the real button of the popup, since calling the panel's confirm method directly would
    // bypass what the question remembers. "Second" is the confirming button.
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (root.Child(i).ActiveInHierarchy() && root.Child(i).Find("Window/Buttons/Second"))
            Click(root.Child(i), "Window/Buttons/Second");
    Frame();
    EXPECT_EQ(ById(11)->type, TypeEnum::EmptyFloor);
    EXPECT_EQ(ById(12)->type, TypeEnum::Door);
}

TEST_F(ShelterTest, UsingAWallSpotWarnsAndNeverOpensTheBuilder) {
    // The switchboard that opens the builder for a floor spot.
    auto& hud = scene_->CreateObject("HUD");
    auto& switchboard = hud.AddComponent<UIGlobalController>();
    switchboard.constructObjectCreator = creator;
    switchboard.ControlCanvas = &hud.CreateChild("Controls");
    Frame();
    creator->Owner().SetActive(false);
    // The floor spot comes first to show that Use reaches the builder through this switchboard.
    // Without that, a builder staying closed for the wall spot could simply mean that nothing was
    // connected.
    ById(11)->Owner().GetComponent<EmptyConstructObject>()->Use(nullptr);
    Frame();
    ASSERT_TRUE(creator->Owner().ActiveSelf()) << "a floor spot opens the builder";
    creator->Owner().SetActive(false);
    Frame();

    const std::string warning = "Nothing can be built on the walls yet.";
    ById(13)->Owner().GetComponent<EmptyConstructObject>()->Use(nullptr);
    Frame();
    EXPECT_FALSE(creator->Owner().ActiveSelf());
    EXPECT_EQ(Showing(warning), 1);
}

// The panel's description holds either the refusal or, for objects that can be upgraded, a number,
// and the button is enabled to match. Pressing upgrade then asks for a blueprint and leaves the
// object and the stored list alone.
TEST_F(ShelterTest, UpgradingIsRefusedForBedsAndMythicalObjectsAndNeedsABlueprintOtherwise) {
    const std::string maxed = "This cannot be upgraded any further.";
    struct Case {
        const char* choice;
        bool upgradable;
        std::string text;
    };
    for (const Case& each : {Case{"Bed", false, maxed}, Case{"Construct.WorkbenchMythical", false, maxed},
                             Case{"Construct.WorkbenchCommon", true, "5"}, Case{"Door", true, "3"}}) {
        ConstructObjectDataContainer* built = Build(11, each.choice);
        ASSERT_NE(built, nullptr) << each.choice;
        Adjust(built);
        EXPECT_EQ(panel->upgradeButton->Interactable(), each.upgradable) << each.choice;
        EXPECT_EQ(panel->UpgradeDesc->Text(), each.text) << each.choice;
        // Each case builds on spot 11, so the object has to go before the next one can be built
        // there.
        panel->DeleteCurentObjectConfirmed();
        Frame();
    }
    const std::string before = settings.GetString("SectionConstructObjects1");
    Adjust(Build(11, "Construct.WorkbenchCommon"));
    const std::string built = settings.GetString("SectionConstructObjects1");
    const std::string blueprint = "You need a blueprint to upgrade this.";
    EXPECT_EQ(Showing(blueprint), 0);
    panel->UpgradeConstructObject();
    Frame();
    EXPECT_EQ(Showing(blueprint), 1);
    EXPECT_EQ(settings.GetString("SectionConstructObjects1"), built) << "an upgrade changes nothing";
    // Makes sure that building did change the stored text; otherwise finding it unchanged after
    // the upgrade would say little.
    EXPECT_NE(before, built);
    EXPECT_EQ(ById(11)->type, TypeEnum::Work);
    EXPECT_EQ(ById(11)->quality, QualityEnum::Common);
}

TEST_F(ShelterTest, TheChoiceNamesTheObjectAfterBuildAndThePreviewStandsItAloneAsATitle) {
    creator->Owner().SetActive(true);
    creator->SetCurrentEmptyObject(ById(11));
    const auto text = [&](std::string_view path) {
        return creator->Owner().Find(path)->GetComponent<engine::UiText>()->Text();
    };
    // The same name is used in two places: after "Build" its article is lower case, while alone as
    // the preview's title it starts with a capital.
    EXPECT_EQ(text("Choices/Construct.WorkbenchCommon/Label"), "Build a common workbench");
    Click(creator->Owner(), "Choices/Construct.WorkbenchCommon");
    EXPECT_EQ(text("Preview/Name"), "A common workbench");
}

TEST_F(ShelterTest, TheBuilderAndTheWorkbenchWindowReachTheShelterInTheSectorsSceneAndLetGoOfItWhenItUnloads) {
    // The HUD (builder, workbench window) in the fixture's scene, as in the Game scene; the sector's shelter in a
    // scene of its own.
    auto& holder = scene_->CreateObject("Windows");
    // The window's parent is inactive before the window is made, so nothing opens yet. From here
    // on, activating the holder stands for opening the window and deactivating it for closing,
    // which is when the benches are stored.
    holder.SetActive(false);
    auto* window = engine::Instantiate("templates/crafting/workbench_window.json", holder).GetComponent<Workbench>();
    ASSERT_NE(window, nullptr);
    engine::Scene& sector = engine_.Scenes().CreateScene("Sector");
    auto& shelter = sector.CreateObject("Shelter");
    auto& far = shelter.AddComponent<ShelterSection>();
    // A section id and a spot id of its own keep this shelter apart from the fixture's, both in
    // the settings key and in the workbench file.
    far.id = 2;
    Spot(shelter, "templates/shelter/free_spot.json", 21, {20, -1});
    Frame();
    Frame();
    ASSERT_EQ(far.constructObjects.size(), 1U);

    // The builder stores the new bench, and the closing window the benches of the sector's section.
    creator->Owner().SetActive(true);
    creator->SetCurrentEmptyObject(far.constructObjects.front().Get());
    Click(creator->Owner(), "Choices/Construct.WorkbenchCommon");
    Click(creator->Owner(), "Preview/Build");
    Frame();
    ASSERT_EQ(far.constructObjects.size(), 1U);
    // The build replaced the spot in the section's list, so the bench is taken from the list and
    // not from the pointer handed to the builder.
    auto* bench = far.constructObjects.front()->Owner().GetComponent<WorkbenchObject>();
    ASSERT_NE(bench, nullptr);
    ASSERT_TRUE(CommonData::LoadWorkbenches().has_value());
    // Only the presence of the key is checked, because a bench that was just built has no items
    // yet. The entry shows that the builder reached the section in the other scene.
    EXPECT_EQ(CommonData::LoadWorkbenches()->count("21"), 1U) << "the builder stored the bench";
    // The item is put into memory only and SaveItems is not called, so if it turns up in the file
    // further down, closing the window must have written it.
    bench->mainItemSlot->SetItem(ItemDatabase::GetItemCopy(ItemDatabase::Items().front()->ID()));
    bench->mainItemSlot->SetAmount(1);
    holder.SetActive(true);
    Frame();
    holder.SetActive(false);
    Frame();
    EXPECT_TRUE(CommonData::LoadWorkbenches()->at("21").front().has_value()) << "the window stored the bench";

    // A travel unloads the sector: its section is let go of, and building and closing go on without it.
    engine_.Scenes().Unload(sector);
    Frame();
    Frame();
    ASSERT_NE(Build(12, "Construct.WorkbenchCommon"), nullptr);
    // Exactly one section may remain, the fixture's: neither an empty reference to the unloaded
    // one nor a duplicate of the living one.
    ASSERT_EQ(creator->sections.size(), 1U);
    EXPECT_EQ(creator->sections.front().Get(), section);
    holder.SetActive(true);
    Frame();
    holder.SetActive(false);
    Frame();
    ASSERT_EQ(window->shelterSections.size(), 1U);
    EXPECT_EQ(window->shelterSections.front().Get(), section);
    EXPECT_EQ(CommonData::LoadWorkbenches()->count("12"), 1U);
}

// Five characters are loaded and Bo is the one being played, so he is skipped. The three dolls go
// to Ann, Cid and Dee in list order, and Eve gets none.
TEST_F(ShelterTest, OtherCharactersGetTheTwinDollsInOrderAsFarAsTheyGo) {
    std::vector<std::shared_ptr<SessionData>> records;
    for (const char* name : {"Ann", "Bo", "Cid", "Dee", "Eve"}) {
        records.push_back(std::make_shared<SessionData>());
        records.back()->CharacterName = name;
        // The size is taken after the record was added, so the levels run from 1 for Ann to 5 for
        // Eve.
        records.back()->level = static_cast<int>(records.size());
    }
    LoadResources::SetLoadedCharactersData(records);
    LoadResources::SetCurrentSessionData(records[1]);
    auto& room = scene_->CreateObject("Twins");
    // The room stays inactive while it is wired, so the controller does not start before its list
    // of twins and their labels is complete.
    room.SetActive(false);
    auto& controller = room.AddComponent<ShelterTwinController>();
    std::vector<engine::UiText*> names;
    for (int i = 0; i < 3; ++i) {
        auto& doll = room.CreateChild("Twin" + std::to_string(i));
        doll.SetActive(false);
        auto& twin = doll.AddComponent<ShelterTwin>();
        auto& label = doll.CreateChild("Label").AddComponent<TwinInfoLabel>();
        label.nameText = &label.Owner().CreateChild("Name").AddComponent<engine::UiText>();
        label.levelText = &label.Owner().CreateChild("Level").AddComponent<engine::UiText>();
        names.push_back(label.nameText.Get());
        twin.dollLabel = &label;
        controller.shelterTwins.emplace_back(&twin);
    }
    room.SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(controller.ShownTwins(), 3);
    EXPECT_EQ(names[0]->Text(), "Ann");
    EXPECT_EQ(names[1]->Text(), "Cid");
    EXPECT_EQ(names[2]->Text(), "Dee");
    // The dolls were made inactive, so finding them active shows that the controller switched them
    // on.
    for (const auto& twin : controller.shelterTwins) EXPECT_TRUE(twin->Owner().ActiveSelf());
}

/// The shelter with a switchboard that knows the builder and the adjustment panel, the HUD and device canvases,
/// the player's stat block and a death.
class ShelterDeathTest : public ShelterTest {
protected:
    // Runs after the base constructor, so the builder and the panel already exist and can be
    // handed to the switchboard. The session record is set before the stat block is created, and
    // any earlier switchboard instance is forgotten before the new one is added.
    ShelterDeathTest() {
        auto record = std::make_shared<SessionData>();
        record->CharacterName = "Builder";
        LoadResources::SetCurrentSessionData(record);
        scene_->CreateObject("Stats").AddComponent<PlayerStats>();
        UIGlobalController::ResetInstance();
        auto& hud = scene_->CreateObject("Hud");
        board = &hud.AddComponent<UIGlobalController>();
        board->ControlCanvas = &hud.CreateChild("ControlCanvas");
        board->PDACanvas = &hud.CreateChild("PDACanvas");
        board->constructObjectCreator = creator;
        board->constructObjectAdjustmentPanel = panel;
        death = &scene_->CreateObject("Death").AddComponent<PlayerDeath>();
        Advance(0.2);  // the stat block finishes building after its first wait
    }
    // Runs before the base destructor, so both static instances are dropped while the scene
    // holding their objects is still there.
    ~ShelterDeathTest() override {
        UIGlobalController::ResetInstance();
        PlayerStats::ResetInstance();
    }

    UIGlobalController* board = nullptr;
    PlayerDeath* death = nullptr;
};

// Each case opens one panel state, kills the player and looks at the result at once, then lets a
// frame pass and revives the player. All cases share the same bed and the same free spot 12, so an
// unwanted build or deletion in one of them shows in the checks at its end.
TEST_F(ShelterDeathTest, ADeathClosesTheBuilderAndTheAdjustmentPanelAndKeepsTheHudHidden) {
    ConstructObjectDataContainer* bed = Build(11, "Bed");
    ASSERT_NE(bed, nullptr);
    const auto openBuilder = [&] {
        board->OpenObjectCreator(ById(12));
        Click(creator->Owner(), "Choices/Door");  // the door previewed, one tap from being built
    };
    const auto openAdjustment = [&] { board->OpenConstructObjectAdjustmentPanel(bed); };
    // Holds references instead of pointers, so a popup destroyed by the death reads as empty when
    // the loop below tries to tap it.
    std::vector<engine::Ref<engine::SceneObject>> question;
    const auto askToDelete = [&] {
        openAdjustment();
        panel->DeleteConstuctObject();
        for (engine::SceneObject* popup : OpenPopups()) question.emplace_back(popup);
        ASSERT_EQ(question.size(), 1u) << "the deletion was not asked for";
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"the builder", openBuilder},
        {"the adjustment panel", openAdjustment},
        {"the adjustment panel asking whether to delete", askToDelete}};
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        // The HUD is hidden as it would be behind an open window. That makes the later check
        // meaningful, since closing a panel would show it again.
        board->DeactivateControlCanvas();
        open();
        ASSERT_TRUE(creator->Owner().ActiveSelf() || panel->Owner().ActiveSelf());
        // No frame runs between the death and the next three checks: panels and popups have to be
        // gone immediately, not at the end of the frame.
        death->Die();
        EXPECT_FALSE(creator->Owner().ActiveSelf());
        EXPECT_FALSE(panel->Owner().ActiveSelf());
        EXPECT_TRUE(OpenPopups().empty()) << "a question outlived the death";
        // Even a tap that reaches the question in the death's frame deletes nothing.
        for (const engine::Ref<engine::SceneObject>& popup : std::exchange(question, {}))
            if (popup && popup->Find("Window/Buttons/Second")) Click(*popup, "Window/Buttons/Second");
        Frame();
        EXPECT_TRUE(creator->buttonsToCreate.empty());
        EXPECT_FALSE(creator->Owner().Find("Preview/Build")->ActiveSelf()) << "nothing is left to confirm";
        // The panels give the HUD back as they hide; the death hides it again for its own panel.
        EXPECT_FALSE(board->ControlCanvas->ActiveSelf());
        // Only the flag is cleared, so that the next case starts with a living player.
        PlayerStats::Instance()->IsDead = false;
        // Got up again, the player finds neither panel open, and nothing was built or taken apart.
        board->ActivateControlCanvas();
        EXPECT_FALSE(creator->Owner().ActiveInHierarchy());
        EXPECT_FALSE(panel->Owner().ActiveInHierarchy());
        EXPECT_EQ(ById(12)->type, TypeEnum::EmptyFloor);
        // The same pointer as at the start: the bed was neither deleted nor replaced.
        EXPECT_EQ(ById(11), bed);
    }
}

/// Seeded random gestures over the builder and the adjustment panel: spots used, choices tapped, builds
/// confirmed, objects adjusted, upgrades and deletions asked for and answered either way (also after the panel
/// moved on to another object), items left on benches, the panels hidden (a death, another window) and the game
/// restarted in mid-choice. After each gesture every spot id stands exactly once, the wall spot stays free, a
/// hidden builder keeps no buttons, a hidden adjustment panel leaves no deletion to confirm, and every bench
/// holds what was left on it unless its own deletion was confirmed; a restart brings back the same shelter and
/// the same bench contents.
class ShelterGesturesTest : public ShelterTest {
protected:
    // Gives 0 to below - 1, so Roll(3) yields 0, 1 or 2. The bound has to be at least 1, which is
    // why callers check for empty lists first. The standard leaves the distribution's algorithm
    // open, so a seed replays the same gestures only with the same standard library.
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // Leaves out objects marked for destruction, which ById does not. Otherwise a replaced object
    // and its successor could both count for one spot.
    std::vector<ConstructObjectDataContainer*> Standing() const {
        std::vector<ConstructObjectDataContainer*> standing;
        for (const auto& object : section->constructObjects)
            if (object && !object->Owner().Destroying()) standing.push_back(object.Get());
        return standing;
    }
    // Picks evenly among the matching objects, or returns null without drawing a number when there
    // are none.
    ConstructObjectDataContainer* Any(const std::function<bool(const ConstructObjectDataContainer&)>& which) {
        std::vector<ConstructObjectDataContainer*> found;
        for (ConstructObjectDataContainer* object : Standing())
            if (which(*object)) found.push_back(object);
        return found.empty() ? nullptr : found[static_cast<std::size_t>(Roll(static_cast<int>(found.size())))];
    }
    static bool Free(const ConstructObjectDataContainer& object) {
        return object.type == TypeEnum::EmptyFloor || object.type == TypeEnum::EmptyWall;
    }
    // Accepts null so that the result of Any can be passed on unchecked.
    static WorkbenchObject* BenchOf(const ConstructObjectDataContainer* object) {
        return object ? object->Owner().GetComponent<WorkbenchObject>() : nullptr;
    }

    void UseSpot() {
        ConstructObjectDataContainer* spot = Any(Free);
        if (!spot) return;
        if (spot->type == TypeEnum::EmptyWall) {
            // The builder may be open already for a floor spot, so the wall spot has to leave it
            // as it was, open or closed.
            const bool open = creator->Owner().ActiveSelf();
            spot->Owner().GetComponent<EmptyConstructObject>()->Use(nullptr);
            EXPECT_EQ(creator->Owner().ActiveSelf(), open) << "a wall spot opened the builder";
            EXPECT_NE(creator->currentEmptyObject.Get(), spot);
            return;
        }
        // There is no switchboard in this fixture, so a floor spot is handed to the builder
        // directly, in the same two steps as in Build.
        creator->Owner().SetActive(true);
        creator->SetCurrentEmptyObject(spot);
    }
    void TapChoice() {
        if (!creator->Owner().ActiveInHierarchy() || creator->buttonsToCreate.empty()) return;
        const auto& choice =
            creator->buttonsToCreate[static_cast<std::size_t>(Roll(static_cast<int>(creator->buttonsToCreate.size())))];
        if (choice) choice->ShowPanel();
    }
    // Does nothing unless a preview is showing, since the button could not be tapped then.
    void ConfirmBuild() {
        const engine::SceneObject* build = creator->Owner().Find("Preview/Build");
        if (!creator->Owner().ActiveInHierarchy() || !build || !build->ActiveInHierarchy()) return;
        // The id is taken before the click, because the build destroys the spot. After a restart
        // in mid-choice the spot may be gone; the id is then 0, and the tap is still made but
        // nothing is counted.
        ConstructObjectDataContainer* spot = creator->currentEmptyObject.Get();
        const int id = spot ? spot->ConstructObjectId : 0;
        Click(creator->Owner(), "Preview/Build");
        Frame();
        if (id) benchItems.erase(id);  // a new object starts empty
        if (id && ById(id) && !Free(*ById(id))) ++built;
    }
    // This method hides the fixture's Adjust that takes an object, so the call inside has to name
    // the base class.
    void Adjust() {
        ConstructObjectDataContainer* built = Any([](const auto& object) { return !Free(object); });
        if (built) ShelterTest::Adjust(built);
    }
    void AskToDelete() {
        if (!panel->Owner().ActiveInHierarchy() || !panel->CurrentConstructObject) return;
        panel->DeleteConstuctObject();
        const std::vector<engine::SceneObject*> popups = OpenPopups();
        ASSERT_FALSE(popups.empty());
        // The newest popup is the question just asked. The target is noted with it, because the
        // panel may show something else by the time it is answered.
        asked[popups.back()] = panel->CurrentConstructObject;
    }
    /// Answers one of the open popups: a confirmation deletes the object it asked about, if that still stands.
    void Answer(bool yes) {
        const std::vector<engine::SceneObject*> popups = OpenPopups();
        if (popups.empty()) return;
        engine::SceneObject* popup = popups[static_cast<std::size_t>(Roll(static_cast<int>(popups.size())))];
        // Looks the popup up before indexing, since indexing the map with an unknown popup would
        // add an empty entry. Popups that ask nothing, such as the wall warning, have no target.
        const engine::Ref<ConstructObjectDataContainer> target = asked.contains(popup) ? asked[popup] : nullptr;
        const bool confirmation =
            popup->Find("Window/Buttons/Second") && popup->Find("Window/Buttons/Second")->ActiveInHierarchy();
        // All that is needed about the popup and its target is read before the click, which may
        // destroy both. An id of 0 means that the object had already gone, for instance in a
        // restart, and then no deletion is counted.
        const int id = target ? target->ConstructObjectId : 0;
        const bool movedOn = panel->CurrentConstructObject != target;
        // Forgotten before the click, so that a later popup at the same address cannot inherit
        // this target.
        asked.erase(popup);
        // A plain notice has no confirming button, so a "yes" to it falls back to the main one.
        Click(*popup, yes && confirmation ? "Window/Buttons/Second" : "Window/Buttons/Main");
        Frame();
        if (!yes || !confirmation || !id) return;
        ++deleted;
        if (movedOn) ++deletedElsewhere;
        benchItems.erase(id);
        ConstructObjectDataContainer* now = ById(id);
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(Free(*now)) << "the confirmed deletion left spot " << id << " built";
    }
    void LeaveItemOnBench() {
        ConstructObjectDataContainer* built = Any([](const auto& object) { return BenchOf(&object) != nullptr; });
        WorkbenchObject* bench = BenchOf(built);
        // Benches that hold something are left alone, so one item id per spot is enough to
        // describe what is expected. A null bench also covers the case where no bench stands.
        if (!bench || bench->mainItemSlot->HasItem()) return;
        const auto& items = ItemDatabase::Items();
        const std::string id = items[static_cast<std::size_t>(Roll(static_cast<int>(items.size())))]->ID();
        bench->mainItemSlot->SetItem(ItemDatabase::GetItemCopy(id));
        bench->mainItemSlot->SetAmount(1);
        bench->SaveItems(nullptr);  // as the workbench window stores it when it closes
        benchItems[built->ConstructObjectId] = id;
    }
    // Hides the panels from outside instead of calling their Close methods, so their clean-up has
    // to work however they are hidden.
    void HidePanels() {
        creator->Owner().SetActive(false);
        panel->Owner().SetActive(false);
    }
    /// What stands on each spot: kind and quality.
    std::map<int, std::pair<TypeEnum, QualityEnum>> Layout() const {
        std::map<int, std::pair<TypeEnum, QualityEnum>> layout;
        // Objects are new after a restart and cannot be compared by pointer. Keeping the quality
        // beside the type catches a rare bench that comes back as a common one.
        for (ConstructObjectDataContainer* object : Standing())
            layout[object->ConstructObjectId] = {object->type, object->quality};
        return layout;
    }
    // The expected bench items are deliberately kept, so the Check that follows also proves that
    // they were read back from the file.
    void RestartInMidChoice() {
        ++restarts;
        const auto before = Layout();
        Restart();
        Frame();
        EXPECT_EQ(Layout(), before) << "the restart did not bring back the shelter as it stood";
    }

    void Check(const std::string& where) {
        // A multiset keeps repeats: 11, 11, 12, 13 fails here, while a plain set would reduce it
        // to the expected three ids.
        std::multiset<int> ids;
        for (ConstructObjectDataContainer* object : Standing()) ids.insert(object->ConstructObjectId);
        EXPECT_EQ(ids, (std::multiset<int>{11, 12, 13})) << where;
        if (ConstructObjectDataContainer* wall = ById(13)) {
            EXPECT_EQ(wall->type, TypeEnum::EmptyWall) << where;
        }
        if (!creator->Owner().ActiveInHierarchy()) {
            EXPECT_TRUE(creator->buttonsToCreate.empty()) << where << ": a hidden builder kept its buttons";
        }
        // Notices may stay open behind a hidden panel; only popups with a visible confirming
        // button count as a question.
        if (!panel->Owner().ActiveInHierarchy())
            for (engine::SceneObject* popup : OpenPopups()) {
                const engine::SceneObject* yes = popup->Find("Window/Buttons/Second");
                EXPECT_FALSE(yes && yes->ActiveInHierarchy()) << where << ": a hidden panel left its question open";
            }
        for (ConstructObjectDataContainer* object : Standing()) {
            WorkbenchObject* bench = BenchOf(object);
            if (!bench) continue;
            const auto held = benchItems.find(object->ConstructObjectId);
            // A spot without an entry is expected to have an empty bench, so an item that appears
            // from nowhere fails just like one that is lost.
            const std::string want = held == benchItems.end() ? "" : held->second;
            const std::string has = bench->mainItemSlot->HasItem() ? bench->mainItemSlot->GetItem()->ID() : "";
            EXPECT_EQ(has, want) << where << ": the bench on spot " << object->ConstructObjectId;
        }
    }

    void Run(unsigned seed, int count) {
        random.seed(seed);
        // Only the counters start again. The shelter, the expected items and the noted questions
        // carry over from the previous seed, so a later seed run alone starts from a different
        // shelter and may not repeat what it did here.
        built = deleted = deletedElsewhere = restarts = 0;
        // The number is the gesture's weight. The weights add up to 55, so using a spot comes up
        // in about 8 of 55 gestures and a restart in about 1 of 55, some 27 times in 1500.
        const std::vector<testing_support::WeightedGesture> gestures = {
            {"use a free spot", 8, [this] { UseSpot(); }},
            {"tap a choice", 8, [this] { TapChoice(); }},
            {"confirm the build", 8, [this] { ConfirmBuild(); }},
            {"close the builder", 1, [this] { creator->Close(); }},
            {"adjust a built object", 6, [this] { Adjust(); }},
            {"ask for an upgrade", 1, [this] { panel->UpgradeConstructObject(); }},
            {"ask to delete", 5, [this] { AskToDelete(); }},
            {"confirm a popup", 8, [this] { Answer(true); }},
            {"cancel a popup", 2, [this] { Answer(false); }},
            {"close the adjustment panel", 2, [this] { panel->Close(); }},
            {"leave an item on a bench", 4, [this] { LeaveItemOnBench(); }},
            {"another window or a death", 1, [this] { HidePanels(); }},
            {"quit and start again", 1, [this] { RestartInMidChoice(); }},
        };
        // The check runs after each gesture and returns false once anything has failed, so the
        // report points at the first gesture that broke a rule.
        testing_support::RunGestures(random, seed, count, gestures, [this](const std::string& where) {
            Check(where);
            return !HasFailure();
        });
        ASSERT_FALSE(HasFailure());
        RestartInMidChoice();
        Check("seed " + std::to_string(seed) + ", the final restart");
        // Two floor spots: a build waits for a deletion once both stand.
        EXPECT_GT(built, 1) << "seed " << seed;
        EXPECT_GT(deleted, 0) << "seed " << seed;
        // The final restart above counts as well, so at least three have to come from the
        // gestures. These minimums show that the run really built, deleted and restarted.
        EXPECT_GT(restarts, 3) << "seed " << seed;
        std::printf("seed %u: built %d, deleted %d (%d confirmed after the panel moved on), restarts %d\n", seed, built,
                    deleted, deletedElsewhere, restarts);
    }

    std::mt19937 random;
    // The expected content of the benches: spot id to the item in the main slot. No entry means an
    // empty bench.
    std::map<int, std::string> benchItems;
    // The popup pointer serves only as a key and is not followed from here. The reference to the
    // target turns empty when that object is destroyed.
    std::map<engine::SceneObject*, engine::Ref<ConstructObjectDataContainer>> asked;
    // Deletions confirmed after the panel moved on are counted in deleted as well, so
    // deletedElsewhere is a part of it.
    int built = 0, deleted = 0, deletedElsewhere = 0, restarts = 0;
};

TEST_F(ShelterGesturesTest, BuildingAdjustingAndDeletingNeverLoseASpotOrABenchsItems) {
    for (unsigned seed : {51u, 52u, 53u}) {
        SCOPED_TRACE(seed);
        Run(seed, 1500);
        // A further seed would start from the shelter that just failed, and its errors would only
        // hide the first one.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace greyfen
