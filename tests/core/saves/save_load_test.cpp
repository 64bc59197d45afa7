/*
 * Checks how records are written to the save folder and read back: the rotation of backups, the
 * rules for character names, and what happens when a write, a listing or a read fails. SaveGame
 * keeps the old main file as backup 0 and makes its record current, while CreateNewSave writes the
 * first file for a name that must still be free. Reading tells two failures apart: a text without
 * a character name gives an empty result, and one that cannot be deciphered into a record throws
 * SaveFormatError. SaveGame needs the local character and the loaded inventory of the fixture;
 * CreateNewSave does not.
 */
#include "core/saves/save_load.h"

#include "core/saves/b64x.h"
#include "core/saves/base64_validator.h"
#include "save_folder_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace greyfen {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Problem = CharacterNameCheck::Problem;

class SaveLoadTest : public SaveFolderTest {
protected:
    // For files that must hold a readable record, since the result is dereferenced at once.
    SessionData ReadFile(const std::string& name) {
        return *SaveLoad::ReadSaveText(Folder().ReadText("saves/" + name));
    }
};

TEST_F(SaveLoadTest, EachSaveRotatesTheTwoBackups) {
    auto record = std::make_shared<SessionData>(Named("Vera"));
    SaveLoad::CreateNewSave(*record);
    // The first file holds level 1. Saving 2 moves 1 to backup 0; saving 3 moves 1 on to backup 1
    // and 2 to backup 0; saving 4 drops 1 and leaves 4, 3 and 2.
    for (int level = 2; level <= 4; ++level) {
        record->level = level;
        SaveLoad::SaveGame(*record);
    }
    EXPECT_EQ(ReadFile("Vera.json").level, 4);
    EXPECT_EQ(ReadFile("Vera-backup0.json").level, 3);
    EXPECT_EQ(ReadFile("Vera-backup1.json").level, 2);
    // The exact list also shows that there is no third backup and that no temporary file stays
    // behind.
    EXPECT_THAT(Files(), ElementsAre("Vera-backup0.json", "Vera-backup1.json", "Vera.json"));
    // The file holds the enciphered text only.
    EXPECT_EQ(Folder().ReadText("saves/Vera.json"), SaveLoad::EncipheredText(*record));
    // A save of what the file holds already rotates nothing: the backups keep the earlier saves.
    SaveLoad::SaveGame(*record);
    EXPECT_EQ(ReadFile("Vera-backup0.json").level, 3);
    EXPECT_EQ(ReadFile("Vera-backup1.json").level, 2);
}

TEST_F(SaveLoadTest, SaveGameMakesTheVeryRecordCurrent) {
    auto record = std::make_shared<SessionData>(Named("Vera"));
    SaveLoad::SaveGame(*record);
    // Pointers are compared: the current record is the same object, so later changes to it show in
    // both places.
    EXPECT_EQ(LoadResources::CurrentSessionData(), record);
    // This record lives on the stack and has no shared owner, so its name is compared and not its
    // address.
    SessionData loose = Named("Ilya");
    SaveLoad::SaveGame(loose);
    EXPECT_EQ(LoadResources::CurrentSessionData()->CharacterName, "Ilya");
}

TEST_F(SaveLoadTest, NothingIsSavedWithoutALocalCharacterOrWhileItsItemsLoad) {
    SaveLoad::CreateNewSave(Named("Vera", 2));
    auto record = std::make_shared<SessionData>(Named("Vera", 3));
    // The two conditions are tried one at a time: first a character whose items are loading, then
    // loaded items but no character.
    inventory_->IsLoading = true;
    SaveLoad::SaveGame(*record);
    inventory_->IsLoading = false;
    PlayerFactory::SetLocalCharacter(nullptr);
    SaveLoad::SaveGame(*record);
    EXPECT_EQ(ReadFile("Vera.json").level, 2);
    EXPECT_THAT(Files(), ElementsAre("Vera.json"));            // no backups either
    EXPECT_EQ(LoadResources::CurrentSessionData()->level, 2);  // not made current: the folder's record is
    // Character creation writes without a character.
    SaveLoad::CreateNewSave(Named("Ilya"));
    EXPECT_THAT(Files(), ElementsAre("Ilya.json", "Vera.json"));
}

TEST_F(SaveLoadTest, AFailedWriteLeavesTheOldSaveWhole) {
    auto record = std::make_shared<SessionData>(Named("Vera", 5));
    SaveLoad::CreateNewSave(*record);
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(SavePath("Vera.json.tmp"));
    record->level = 6;
    EXPECT_THROW(SaveLoad::SaveGame(*record), SaveError);
    EXPECT_EQ(ReadFile("Vera.json").level, 5);
    // Backup 0 is made before the main file is written, so after the failure both hold level 5 and
    // level 6 is in neither.
    EXPECT_EQ(ReadFile("Vera-backup0.json").level, 5);
}

TEST_F(SaveLoadTest, ANameThatIsNoFileNameIsRefusedWithAReason) {
    // These files decide the taken cases. Lone has no main file: a backup alone is enough to hold
    // a name.
    PutRecord("Vera.json", Named("Vera"));
    PutRecord("Lone-backup1.json", Named("Lone"));
    PutRecord("Вера.json", Named("Вера"));
    PutRecord("Łucja Żak.json", Named("Łucja Żak"));
    struct Case {
        const char* name;
        Problem problem;
    };
    // Blanks alone count as empty, while a blank before letters is a path problem. Reserved and
    // taken names are compared without regard to case, outside ASCII as well: вЕРА meets Вера. A
    // backup suffix is refused with other indexes than 0 and 1 too, as Ilya-Backup12 shows.
    const Case cases[] = {
        {"Ilya", Problem::none},
        {"Ilya-2.0", Problem::none},
        {"Mybackupman", Problem::none},
        {"CommonDataFan", Problem::none},
        {"Сталкер", Problem::none},
        {"", Problem::empty},
        {"  ", Problem::empty},
        {"../x", Problem::pathCharacters},
        {"a/b", Problem::pathCharacters},
        {"a\\b", Problem::pathCharacters},
        {"..", Problem::pathCharacters},
        {".hidden", Problem::pathCharacters},
        {"tab\there", Problem::pathCharacters},
        {" Vera", Problem::pathCharacters},
        {"CommonData", Problem::reserved},
        {"commondata", Problem::reserved},
        {"CommonDataWorkbenches", Problem::reserved},
        {"FractionsInteraction", Problem::reserved},
        {"Ilya-backup0", Problem::reserved},
        {"Ilya-Backup12", Problem::reserved},
        {"Vera", Problem::taken},
        {"vera", Problem::taken},
        {"Lone", Problem::taken},
        {"вЕРА", Problem::taken},
        {"łUCJA żAK", Problem::taken},
        {"Верa", Problem::none},  // a Latin "a" at its end: another name
    };
    for (const auto& c : cases) {
        const auto check = SaveLoad::CheckCharacterName(c.name);
        EXPECT_EQ(check.problem, c.problem) << c.name;
        EXPECT_EQ(check.Ok(), c.problem == Problem::none) << c.name;
        // A reason key is there exactly when the name is refused.
        EXPECT_EQ(check.ReasonKey().empty(), c.problem == Problem::none) << c.name;
    }
    // The name is made of plain letters, so nothing but its length can be the reason.
    EXPECT_EQ(SaveLoad::CheckCharacterName(std::string(101, 'a')).problem, Problem::tooLong);
    EXPECT_EQ(SaveLoad::CheckCharacterName("Vera").ReasonKey(), "DescWords.NameTaken");
}

TEST_F(SaveLoadTest, AFolderThatCannotBeListedFreesNoName) {
    PutRecord("Vera.json", Named("Vera", 3));
    // The save folder's listing fails: a file stands where the folder of kept characters should be.
    const auto saves = SavePath("Vera.json").parent_path();
    std::filesystem::rename(saves, saves.parent_path() / "kept");
    std::ofstream(saves.parent_path() / "saves") << "not a folder";
    // Without a listing it is unknown whether the name is in use, so it is refused as unchecked
    // and not passed as free.
    const auto check = SaveLoad::CheckCharacterName("Ilya");
    EXPECT_EQ(check.problem, Problem::unchecked);
    EXPECT_EQ(check.ReasonKey(), "DescWords.NameUnchecked");
    EXPECT_THROW(SaveLoad::CreateNewSave(Named("Ilya")), SaveError);
    // One line comes from the check above, the other from CreateNewSave, which checks the name
    // itself.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The save folder cannot be listed"),
                                          HasSubstr("The save folder cannot be listed")));
    // The walk answers the same failure with an empty list and a line of its own; it does not
    // throw.
    EXPECT_TRUE(LoadResources::LoadSessionsData().empty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[LoadResources] The save folder cannot be listed")));
    // The file has to go first, since a folder cannot be renamed onto it.
    std::filesystem::remove(saves.parent_path() / "saves");
    std::filesystem::rename(saves.parent_path() / "kept", saves);

    // The names are judged afresh once the folder is back, so the earlier failure leaves no trace.
    EXPECT_EQ(SaveLoad::CheckCharacterName("Ilya").problem, Problem::none);
    EXPECT_EQ(SaveLoad::CheckCharacterName("Vera").problem, Problem::taken);
}

TEST_F(SaveLoadTest, NoSaveEverWritesOutsideItsOwnFile) {
    PutRecord("Vera.json", Named("Vera", 3));
    // Gives the shared file known contents, so that a save under its name would show.
    SaveLoad::SaveCommonData(Named("Vera"));
    const std::string common = Folder().ReadText("saves/CommonData.json");
    // Vera is refused here because the name is taken. It is not in the list for SaveGame below,
    // whose job includes writing over an existing save.
    for (const char* name : {"../x", "CommonData", "Vera", "x-backup0"})
        EXPECT_THROW(SaveLoad::CreateNewSave(Named(name)), SaveError) << name;
    for (const char* name : {"../x", "CommonData", "x-backup1", ""}) {
        SessionData record = Named(name);
        EXPECT_THROW(SaveLoad::SaveGame(record), SaveError) << name;
    }
    EXPECT_EQ(Folder().ReadText("saves/CommonData.json"), common);
    EXPECT_EQ(ReadFile("Vera.json").level, 3);
    // The name ../x would have landed one level above the saves folder.
    EXPECT_FALSE(std::filesystem::exists(SavePath("../x.json")));
    EXPECT_THAT(Files(), ElementsAre("CommonData.json", "Vera.json"));
}

TEST_F(SaveLoadTest, ReadsCipheredAndPlainSavesAndNothingElse) {
    SessionData record = Named("Vera", 9);
    EXPECT_EQ(SaveLoad::ReadSaveText(SaveLoad::EncipheredText(record))->level, 9);
    // Plain JSON is no Base64 text. The check logs its reason, and the text is then read as it
    // stands.
    EXPECT_EQ(SaveLoad::ReadSaveText(record.GetAsJson())->level, 9);
    EXPECT_THAT(Lines(engine::LogLevel::info), testing::Contains(HasSubstr("valid Base-64 characters")));
    // Valid JSON without a CharacterName gives an empty result, not an exception.
    EXPECT_FALSE(SaveLoad::ReadSaveText("{\"level\":3}"));
    EXPECT_FALSE(SaveLoad::ReadSaveText(""));
    // Enciphered with another key, or cut short at a whole group: not a record.
    EXPECT_THROW(SaveLoad::ReadSaveText(B64X::Encrypt(record.GetAsJson(), "11111111")), SaveFormatError);
    const std::string text = SaveLoad::EncipheredText(record);
    // For 1004 characters 1004 / 8 * 4 is 500: about half the text in whole groups of four, so the
    // length is accepted and the failure comes later.
    EXPECT_THROW(SaveLoad::ReadSaveText(text.substr(0, text.size() / 8 * 4)), SaveFormatError);
}

TEST_F(SaveLoadTest, TheValidatorSaysWhyItRefuses) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The 3 at the end of the first message is the length of abc. The other texts have four
    // characters, so they pass the length test and reach the later ones.
    const Case cases[] = {
        {"abc", "Base-64 strings should have a length that is a multiple of 4 3"},
        {"ab=c", "Last one"},
        {"a===", "Only 0, 1 or 2 padding characters are allowed, and they should be at the end of the string"},
        {"ab!d", "Check if all characters are valid Base-64 characters"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Base64Validator::IsValidBase64(c.text));
        EXPECT_EQ(Lines(engine::LogLevel::info).back(), c.message);
    }
}

TEST_F(SaveLoadTest, ABarSaveResumesInTheSectorBelowIt) {
    auto record = std::make_shared<SessionData>(Named("Vera"));
    record->CurrentSector = "BarScene";
    record->CurrentScene = "BarScene";
    // Changes the record and saves it in the same call, as the file read below shows.
    record->CheckForBarScene("BarScene");
    EXPECT_EQ(record->CurrentScene, "Sector14");
    EXPECT_EQ(record->CurrentSector, "Sector_14");
    EXPECT_EQ(record->CurrentPosition.GetVector(), glm::vec2(0, -142));
    EXPECT_EQ(ReadFile("Vera.json").CurrentSector, "Sector_14");

    auto other = std::make_shared<SessionData>(Named("Ilya"));
    other->CurrentSector = "Sector_6";
    const std::string before = other->GetAsJson();
    // Another scene leaves the record as it is but still saves it, so Ilya.json exists afterwards.
    other->CheckForBarScene("Sector6");
    EXPECT_EQ(other->GetAsJson(), before);
    EXPECT_EQ(ReadFile("Ilya.json").GetAsJson(), before);
}

TEST_F(SaveLoadTest, TheCommonFileIsReadBackAndADamagedOneSetAside) {
    SessionData record = Named("Vera");
    record.CommonStashInventory =
        std::vector<std::optional<SessionData::ItemData>>{SessionData::ItemData("tin", 3, 0, 0, "", 0, 0, 0, 0, 0)};
    SaveLoad::SaveCommonData(record);
    EXPECT_EQ(SaveLoad::GetCommonDataPath(), "saves/CommonData.json");
    auto read = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath());
    ASSERT_TRUE(read);
    EXPECT_EQ((*read->CommonStashInventory)[0]->count, 3);

    // Eight characters would do as a length, but the exclamation mark is no Base64 character.
    Put("CommonData.json", "garbled!");
    // The damaged text is moved and not copied, so a later save of the common data does not write
    // over it.
    EXPECT_FALSE(SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath()));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("set aside as saves/CommonData.json.damaged")));
    EXPECT_EQ(Folder().ReadText("saves/CommonData.json.damaged"), "garbled!");
    EXPECT_FALSE(Folder().Exists("saves/CommonData.json"));
    // With the file set aside, this load reports a missing file, as a warning and not as an error.
    EXPECT_FALSE(SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath()));
    EXPECT_THAT(Lines(engine::LogLevel::warning).back(), "Save file not found: saves/CommonData.json");
}

TEST_F(SaveLoadTest, BackupsLoadByIndex) {
    PutRecord("Vera-backup1.json", Named("Vera", 2));
    EXPECT_EQ(SaveLoad::LoadBackup("Vera", 1)->level, 2);
    EXPECT_FALSE(SaveLoad::LoadBackup("Vera", 0));
    // The two failures at index 0 differ: before this line there is no file, after it there is one
    // whose JSON lacks CharacterName. Both give an empty result and an error line.
    Put("Vera-backup0.json", "{\"x\":1}");
    EXPECT_FALSE(SaveLoad::LoadBackup("Vera", 0));
    EXPECT_THAT(TakeErrors(), ElementsAre("[LoadBackup] Backup file not found: saves/Vera-backup0.json",
                                          "[LoadBackup] Json is not valid or does not contain 'CharacterName'."));
    EXPECT_EQ(SaveLoad::GetBackupFilePath("Vera", 1), "saves/Vera-backup1.json");
}

}  // namespace
}  // namespace greyfen
