/*
 * Puts real files into a temporary save folder and checks which characters a walk of it lists,
 * which file a record came from and what gets logged. The walk may also write: where a character
 * has backups but no main file, it puts the main file back, so some tests compare the folder
 * before and after. The faction tests add a second folder with authored faction assets and check
 * how the stored relation file is merged into them. Both fixtures work on statics shared by the
 * whole process, so they set them up and clear them again around a test.
 */
#include "core/saves/load_resources.h"

#include "app/game.h"
#include "core/saves/b64x.h"
#include "core/saves/faction_helper.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/engine_types.h"
#include "player/character/character.h"
#include "quests/fractions/fraction.h"
#include "save_folder_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gmock/gmock.h>

namespace greyfen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reduces the loaded records to name and level pairs. Where it matters which file was read,
// backups get another level than the main file, so the level gives the answer. ElementsAre makes
// the order count as well.
class LoadResourcesTest : public SaveFolderTest {
protected:
    /// The names and levels of the characters that a walk of the save folder finds.
    std::vector<std::pair<std::string, int>> Walk() {
        std::vector<std::pair<std::string, int>> found;
        for (const auto& record : LoadResources::LoadSessionsData())
            found.emplace_back(record->CharacterName, record->level);
        return found;
    }
    using Found = std::pair<std::string, int>;
};

TEST_F(LoadResourcesTest, AFolderWithBackupsAndSharedFilesHoldsOneCharacter) {
    PutRecord("Vera.json", Named("Vera", 3));
    PutRecord("Vera-backup0.json", Named("Vera", 2));
    PutRecord("Vera-backup1.json", Named("Vera", 1));
    // This is a complete, readable record, so nothing but its file name can keep it out of the
    // list.
    PutRecord("CommonData.json", Named("Vera", 3));
    Put("CommonDataWorkbenches.json", "e30=");
    Put("FractionsInteraction.json", "W10=");
    EXPECT_THAT(Walk(), ElementsAre(Found("Vera", 3)));
    // A fallback to a backup logs a warning, so no warning means that Vera.json itself was read.
    EXPECT_THAT(Lines(engine::LogLevel::warning), IsEmpty());
}

TEST_F(LoadResourcesTest, NamesThatHoldWordsOfOtherFilesAreCharactersLikeAnyOther) {
    for (const char* name : {"Mybackupman", "CommonDataFan", "FractionsInteractionist", "Ilya-2.0", "a.b-c"}) {
        PutRecord(std::string(name) + ".json", Named(name, 4));
        PutRecord(std::string(name) + "-backup0.json", Named(name, 3));
    }
    const auto before = Files();
    // The order is by byte value, so capitals come before small letters: 'M' is 77 and 'a' is 97,
    // which puts a.b-c last. Level 4 shows that the main files were read, as the backups hold
    // level 3.
    EXPECT_THAT(Walk(), ElementsAre(Found("CommonDataFan", 4), Found("FractionsInteractionist", 4),
                                    Found("Ilya-2.0", 4), Found("Mybackupman", 4), Found("a.b-c", 4)));
    EXPECT_EQ(Files(), before);  // nothing restored, nothing replaced
}

TEST_F(LoadResourcesTest, AnUnreadableFileFallsBackToItsBackupWithTheLogLine) {
    const std::string good = SaveLoad::EncipheredText(Named("Vera", 7));
    // Changing one field of a sound record keeps the text decipherable and valid as JSON, so this
    // case fails at the typed read of the inventory.
    nlohmann::json wrong = nlohmann::json::parse(Named("Vera").GetAsJson());
    wrong["inventory"] = "lots";
    struct Case {
        const char* what;
        std::string text;
        bool errorLine;  ///< deciphered or read, and failed: an error line before the fallback
    };
    // The good text is made of groups of four characters. With 1000 characters, cutting 3 leaves
    // 997, which is no whole number of groups, and the text is turned down early without an error
    // line. The cut at 1000 / 2 / 4 * 4 = 500 keeps whole groups, so the text gets further and
    // fails with one.
    const Case cases[] = {
        {"truncated mid-group", good.substr(0, good.size() - 3), false},
        {"truncated at a group", good.substr(0, good.size() / 2 / 4 * 4), true},
        {"garbled", std::string(good.size(), 'Q'), true},
        {"binary", std::string("\x01\x02\xff", 3), false},
        {"empty", "", false},
        {"wrongly typed", B64X::Encrypt(wrong.dump(), kKey), true},
        {"plain with a wrong type", R"({"CharacterName":"Vera","level":"high"})", true},
    };
    for (const auto& c : cases) {
        Put("Vera.json", c.text);
        PutRecord("Vera-backup0.json", Named("Vera", 6));
        EXPECT_THAT(Walk(), ElementsAre(Found("Vera", 6))) << c.what;
        // Lines keeps the warnings of earlier rounds too, so the newest one is compared.
        EXPECT_EQ(Lines(engine::LogLevel::warning).back(),
                  "[LoadResources] Loaded backup (0) for Vera: saves/Vera-backup0.json")
            << c.what;
        // The errors are taken in every round, so that the next round finds its own alone.
        const auto errors = TakeErrors();
        if (c.errorLine)
            EXPECT_THAT(errors,
                        ElementsAre(HasSubstr("[LoadResources] Error loading save file: saves/Vera.json, ex: ")))
                << c.what;
        else
            EXPECT_THAT(errors, IsEmpty()) << c.what;
    }
}

TEST_F(LoadResourcesTest, WhenEverythingFailsTheCharacterIsLeftOutAndTheOthersLoad) {
    // Neither text has a length that divides by four (6 and 10 characters), so no line about a
    // failed read comes before the two lines expected below.
    Put("Vera.json", "broken");
    Put("Vera-backup0.json", "broken too");
    PutRecord("Ilya.json", Named("Ilya", 2));
    EXPECT_THAT(Walk(), ElementsAre(Found("Ilya", 2)));
    EXPECT_THAT(TakeErrors(), ElementsAre("[LoadResources] All backups failed for Vera",
                                          "[LoadResources] Could not load any valid data for saves/Vera.json"));
}

TEST_F(LoadResourcesTest, AFileThatTheFolderCannotNameLeavesTheOtherCharactersListed) {
    // Written past the DataFolder, which cannot name such a file. On Linux a backslash is an
    // ordinary character in a file name, so the file can exist all the same.
    std::ofstream(SavePath("odd\\name.json")) << SaveLoad::EncipheredText(Named("odd\\name"));
    PutRecord("Ilya.json", Named("Ilya", 2));
    EXPECT_THAT(Walk(), ElementsAre(Found("Ilya", 2)));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[LoadResources] Could not load any valid data for odd\\name")));
}

TEST_F(LoadResourcesTest, AMissingFileComesBackFromTheNewestBackupThatReads) {
    // Vera has two good backups and number 0, the newer one, wins. Ilya has number 1 alone, and
    // Oleg's number 0 is broken, so these two come from number 1.
    PutRecord("Vera-backup0.json", Named("Vera", 5));
    PutRecord("Vera-backup1.json", Named("Vera", 4));
    PutRecord("Ilya-backup1.json", Named("Ilya", 2));
    Put("Oleg-backup0.json", "broken");
    PutRecord("Oleg-backup1.json", Named("Oleg", 8));
    EXPECT_THAT(Walk(), ElementsAre(Found("Ilya", 2), Found("Oleg", 8), Found("Vera", 5)));
    // The walk has written the main files back, with the level of the backup they came from.
    EXPECT_EQ(SaveLoad::ReadSaveText(Folder().ReadText("saves/Vera.json"))->level, 5);
    EXPECT_EQ(SaveLoad::ReadSaveText(Folder().ReadText("saves/Oleg.json"))->level, 8);
    // The next walk finds the files and leaves the backups alone.
    const auto files = Files();
    EXPECT_THAT(Walk(), ElementsAre(Found("Ilya", 2), Found("Oleg", 8), Found("Vera", 5)));
    EXPECT_EQ(Files(), files);
}

// With no main file there is none to report, so the error lists the backups that were tried, in
// index order and joined by commas.
TEST_F(LoadResourcesTest, ALoneBackupThatFailsIsNamedInTheErrorLine) {
    struct Case {
        std::vector<std::string> backups;
        std::string named;
    };
    const Case cases[] = {
        {{"Vera-backup1.json"}, "saves/Vera-backup1.json"},
        {{"Vera-backup0.json"}, "saves/Vera-backup0.json"},
        {{"Vera-backup0.json", "Vera-backup1.json"}, "saves/Vera-backup0.json, saves/Vera-backup1.json"},
    };
    for (const auto& c : cases) {
        // Files returns a finished list, so deleting does not disturb the loop. Without this step
        // the second case would still hold Vera-backup1.json from the first and name both files.
        for (const auto& file : Files()) Folder().Delete("saves/" + file);
        for (const auto& backup : c.backups) Put(backup, "broken");
        EXPECT_THAT(Walk(), IsEmpty()) << c.named;
        EXPECT_THAT(TakeErrors(), ElementsAre("[LoadResources] Could not load any valid data for " + c.named));
    }
}

TEST_F(LoadResourcesTest, CurrentRecordIsTheChosenOneElseTheFirstKept) {
    // An empty folder gives a null record, so a caller has to test for it before use.
    EXPECT_EQ(LoadResources::CurrentSessionData(), nullptr);
    EXPECT_THAT(LoadResources::LoadedCharactersData(), IsEmpty());
    PutRecord("Ilya.json", Named("Ilya"));
    PutRecord("Vera.json", Named("Vera"));
    EXPECT_EQ(LoadResources::CurrentSessionData()->CharacterName, "Ilya");
    // While nothing is chosen every read walks the folder again: a fresh record each time.
    EXPECT_NE(LoadResources::CurrentSessionData(), LoadResources::CurrentSessionData());
    // The copy keeps the record alive whatever happens to the list. Index 1 is Vera, since the
    // list is in name order.
    auto chosen = LoadResources::LoadedCharactersData()[1];
    LoadResources::SetCurrentSessionData(chosen);
    // Pointers are compared: once a record is chosen, the same object comes back and no fresh one
    // is read.
    EXPECT_EQ(LoadResources::CurrentSessionData(), chosen);
    EXPECT_EQ(LoadResources::CurrentSessionData()->CharacterName, "Vera");
}

// Nobody else owns the record returned here, so a caller has to keep the returned pointer for as
// long as it uses the fields.
TEST_F(LoadResourcesTest, TheCharactersRecordReadWhileNoneIsChosenLivesWhileItIsHeld) {
    PutRecord("Vera.json", Named("Vera", 5));
    const auto record = Character::Data();  // a fresh read of the folder, held by nobody else
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CharacterName, "Vera");
    EXPECT_EQ(record->level, 5);
}

TEST(LoadResourcesFiles, AFileIsToldByItsNameAlone) {
    struct Case {
        const char* file;
        std::optional<std::string> character;
    };
    // Backup indexes 0 and 1 are cut off; 2 is not one of them, so Vera-backup2 is a name of its
    // own. A suffix with nothing before it stays as the name. CommonData-backup0.json counts with
    // the shared files and belongs to no character, and .json has no name left at all.
    const Case cases[] = {
        {"Vera.json", "Vera"},
        {"Vera-backup0.json", "Vera"},
        {"Vera-backup1.json", "Vera"},
        {"Vera-backup2.json", "Vera-backup2"},
        {"-backup0.json", "-backup0"},
        {"a.b.json", "a.b"},
        {"CommonData.json", std::nullopt},
        {"CommonDataWorkbenches.json", std::nullopt},
        {"FractionsInteraction.json", std::nullopt},
        {"CommonData-backup0.json", std::nullopt},
        {"Vera.json.tmp", std::nullopt},
        {".json", std::nullopt},
        {"settings.txt", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LoadResources::CharacterOfFile(c.file), c.character) << c.file;
}

// Adds a content folder with two authored factions and hands its asset store to LoadResources.
// Bandits and Loners start with different values for each other, -50 and -20, so a mix-up of the
// two would show.
class LoadResourcesFactionsTest : public SaveFolderTest {
protected:
    LoadResourcesFactionsTest() {
        RegisterAllComponents();
        // The process id keeps test programs that run at the same time out of each other's folder.
        content_ = std::filesystem::temp_directory_path() / ("greyfen-factions-" + std::to_string(::getpid()));
        std::filesystem::create_directories(content_ / "configs/fractions");
        Write(
            "Bandits",
            R"({"type":"Fraction","fractionName":"Bandits","relations":[{"fractionName":"Loners","relationValue":-50}]})");
        // There is no fractionName in this file: the name Loners has to come from the file name.
        Write("Loners", R"({"type":"Fraction","relations":[{"fractionName":"Bandits","relationValue":-20}]})");
        assets_ = std::make_unique<engine::AssetStore>(content_);
        engine::RegisterEngineAssets(*assets_);
        // LoadResources gets a plain pointer, and assets_ stays the owner.
        LoadResources::UseAssets(assets_.get());
    }
    // The pointer is withdrawn while assets_ still lives; the member is destroyed after this body
    // has run.
    ~LoadResourcesFactionsTest() override {
        LoadResources::UseAssets(nullptr);
        std::filesystem::remove_all(content_);
    }
    // The temporary stream closes at the end of the statement, so the text is written out when a
    // test loads it.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(content_ / "configs/fractions" / (name + ".json")) << json;
    }
    static std::vector<FractionRelations> Relations(const std::string& name) {
        Fraction probe;
        probe.fractionName = name;
        return LoadResources::GetRelationsForFraction(probe);
    }

    std::filesystem::path content_;
    std::unique_ptr<engine::AssetStore> assets_;
};

TEST_F(LoadResourcesFactionsTest, TheRelationFileReplacesTheAuthoredRelationsOfTheFactionsItNames) {
    // Loners gets a new value for Bandits, 30 in place of -20. Bandits has no entry and Nobody has
    // no asset, so the first keeps -50 and the second adds no faction.
    Put("FractionsInteraction.json",
        B64X::Encrypt(
            R"([{"fractionName":"Loners","FractionID":"x","relations":[{"fractionName":"Bandits","relationValue":30}]},)"
            R"({"fractionName":"Nobody","relations":[]}])",
            kKey));
    LoadResources::ApplyLoadedData();
    ASSERT_EQ(LoadResources::fractions().size(), 2u);
    EXPECT_THAT(Relations("Loners"), ElementsAre(FractionRelations("Bandits", 30)));
    EXPECT_THAT(Relations("Bandits"), ElementsAre(FractionRelations("Loners", -50)));
    EXPECT_THAT(Relations("Nobody"), IsEmpty());
    // The asset itself holds the merged relations, for everyone who finds it by name.
    EXPECT_EQ(FactionHelper::GetFractionByName("Loners")->relations, Relations("Loners"));
    EXPECT_EQ(FactionHelper::GetFractionByName("Loners")->fractionName, "Loners");
    EXPECT_EQ(FactionHelper::GetFractionByName("Freedom"), nullptr);
}

TEST_F(LoadResourcesFactionsTest, AnUnreadableRelationFileKeepsTheAuthoredRelations) {
    // Three ways to fail: no cipher text, JSON that is no list, and a list whose relations are a
    // number. In each of them the authored -20 stays.
    for (const std::string& text : {std::string("garbled"), B64X::Encrypt("{\"not\":\"a list\"}", kKey),
                                    B64X::Encrypt("[{\"fractionName\":\"Loners\",\"relations\":5}]", kKey)}) {
        Put("FractionsInteraction.json", text);
        LoadResources::ApplyLoadedData();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FractionsInteraction.json cannot be read"))) << text;
        EXPECT_THAT(Relations("Loners"), ElementsAre(FractionRelations("Bandits", -20)));
    }
}

TEST_F(LoadResourcesFactionsTest, NoFactionsIsAnError) {
    std::filesystem::remove_all(content_ / "configs");
    // Clearing the store after the folder is gone makes the next lookup find no faction. The
    // answer is then an empty list and one error line, not an exception.
    assets_->Clear();
    EXPECT_THAT(Relations("Loners"), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre("Failed load fraction data"));
}

}  // namespace
}  // namespace greyfen
