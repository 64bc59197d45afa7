/*
 * Works on real files in a temporary folder to check that the data folder writes files whole and
 * keeps to its root, and that settings survive reloads, interrupted writes and damage. Each test
 * has a base folder of its own, with the data folder in it and beside that a folder named outside,
 * which a name that escapes would reach. The settings tests save with one store and then open
 * another over the same folder, to see what reached the disk.
 */
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class StorageTest : public testing_support::EngineTest {
protected:
    StorageTest() {
        // The process number keeps test runs side by side apart, and the serial keeps the tests
        // within one process apart.
        static std::atomic<int> serial{0};
        base_ =
            fs::temp_directory_path() / ("greyfen-data-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(base_);
        fs::create_directories(base_ / "outside");
        // An optional, because the folder can be made only once the base path is known.
        folder_.emplace(base_ / "data");
    }
    ~StorageTest() override { fs::remove_all(base_); }

    // Writes past the data folder's own methods, to leave files there that those methods would
    // not.
    void Plant(const std::string& name, const std::string& text) { std::ofstream(folder_->Root() / name) << text; }

    fs::path base_;
    std::optional<engine::DataFolder> folder_;
};

TEST_F(StorageTest, FilesAreWrittenWholeAndHandledByName) {
    engine::DataFolder& folder = *folder_;
    folder.WriteText("Anna.json", "one");
    folder.WriteText("Anna.json", "two");
    EXPECT_EQ(folder.ReadText("Anna.json"), "two");
    // The temporary name must be gone once a write is done.
    EXPECT_FALSE(folder.Exists("Anna.json.tmp"));

    folder.Copy("Anna.json", "Anna-backup0.json");
    folder.WriteText("Anna-backup1.json", "old");
    folder.Copy("Anna.json", "Anna-backup1.json");  // over an existing file
    EXPECT_EQ(folder.ReadText("Anna-backup1.json"), "two");
    // A copy keeps what it took when its source is written again, and a copy onto itself changes nothing.
    folder.WriteText("Anna.json", "three");
    EXPECT_EQ(folder.ReadText("Anna-backup1.json"), "two");
    folder.Copy("Anna.json", "Anna.json");
    EXPECT_EQ(folder.ReadText("Anna.json"), "three");
    EXPECT_FALSE(folder.Exists("Anna.json.tmp"));
    EXPECT_FALSE(folder.Exists("Anna-backup1.json.tmp"));
    EXPECT_THROW(folder.Copy("Nobody.json", "Anna.json"), engine::StorageError);
    // The copy that failed for want of a source has left its target as it was.
    EXPECT_EQ(folder.ReadText("Anna.json"), "three");
    folder.Move("Anna-backup0.json", "Boris.json");
    EXPECT_FALSE(folder.Exists("Anna-backup0.json"));
    EXPECT_TRUE(folder.Delete("Boris.json"));
    // Deleting what is not there gives false and does not throw, unlike reading it.
    EXPECT_FALSE(folder.Delete("Boris.json"));

    folder.CreateFolder("CommonData");
    folder.WriteText("CommonData/CommonDataStands.dat", "stands");
    // The names come sorted, and '-' sorts before '.', so the backup is first.
    EXPECT_EQ(folder.List("*.json"), (std::vector<std::string>{"Anna-backup1.json", "Anna.json"}));
    EXPECT_EQ(folder.List("Anna-backup?.json"), (std::vector<std::string>{"Anna-backup1.json"}));
    // Names come back relative to the root, so they can be passed straight to the other methods.
    EXPECT_EQ(folder.List("CommonData/*"), (std::vector<std::string>{"CommonData/CommonDataStands.dat"}));
    EXPECT_THROW(folder.ReadText("Nobody.json"), engine::StorageError);
}

TEST_F(StorageTest, ANewFileNeverReplacesOneAndAFolderThatCannotBeListedSaysSo) {
    folder_->CreateText("Anna.json", "first");
    // WriteText would replace the file; CreateText refuses, and leaves no temporary file behind.
    EXPECT_THROW(folder_->CreateText("Anna.json", "second"), engine::StorageError);
    EXPECT_EQ(folder_->ReadText("Anna.json"), "first");
    EXPECT_FALSE(folder_->Exists("Anna.json.tmp"));
    EXPECT_THROW(folder_->CreateText("../outside/x.json", "x"), engine::StorageError);

    EXPECT_TRUE(folder_->List("missing/*.json").empty());  // no folder, no files
    Plant("saves", "a file where the folder should be");
    // A missing folder counts as empty, but a file in the folder's place is an error. Otherwise a
    // caller would take a broken folder for one with no saves.
    EXPECT_THROW(folder_->List("saves/*.json"), engine::StorageError);
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
    // The name link/secret.json looks as if it stayed inside. Only following the link shows that
    // it leads out, so a check of the name's text alone would let it through.
    fs::create_symlink(base_ / "outside", folder_->Root() / "link");
    std::ofstream(base_ / "outside" / "secret.json") << "secret";
    // Some of these would stay inside the folder, such as a//b and ./x, but are refused too: a
    // name must be given in its plain form. The backslash is refused although Linux allows it in
    // file names.
    for (const char* name :
         {"../outside/secret.json", "/etc/passwd", "a/../../x", "link/secret.json", "", "a//b", "./x", "dir\\x"}) {
        EXPECT_THROW(folder_->WriteText(name, "x"), engine::StorageError) << name;
        EXPECT_THROW(folder_->ReadText(name), engine::StorageError) << name;
    }
    EXPECT_THROW(folder_->List("../outside/*"), engine::StorageError);
    EXPECT_THROW(folder_->Move("x", "../y"), engine::StorageError);
    EXPECT_EQ(fs::directory_iterator(base_ / "outside")->path().filename(), "secret.json");
}

TEST_F(StorageTest, TheDefaultFolderFollowsTheUsersDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer hold once the variable is changed.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(engine::DataFolder::DefaultRoot(), fs::path("/srv/data/greyfen"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DataFolder::DefaultRoot(), fs::path(std::getenv("HOME")) / ".local/share/greyfen");
    // The environment belongs to the whole process, so later tests must find it as it was. A
    // variable that was not set stays unset.
    if (saved) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
}

TEST_F(StorageTest, SettingsSurviveAReloadWithTheirKinds) {
    {
        engine::SettingsStore settings(*folder_);
        settings.SetFloat("musicVolume", 0.25f);
        settings.SetInt("IsMuted", 1);
        settings.SetString("localization", "Русский");
        settings.SetString("gone", "soon");
        settings.DeleteKey("gone");
        settings.Save();
    }
    engine::SettingsStore settings(*folder_);
    EXPECT_FALSE(settings.Damaged());
    EXPECT_FLOAT_EQ(settings.GetFloat("musicVolume"), 0.25f);
    EXPECT_EQ(settings.GetInt("IsMuted"), 1);
    EXPECT_EQ(settings.GetString("localization"), "Русский");
    EXPECT_FALSE(settings.HasKey("gone"));
    EXPECT_EQ(settings.GetInt("musicVolume", 7), 7) << "another kind reads as the fallback";

    // JSON has no number for infinity. The store refuses it with one logged error and keeps the
    // old value.
    settings.SetFloat("musicVolume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FLOAT_EQ(settings.GetFloat("musicVolume"), 0.25f);
    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("IsMuted"));
}

TEST_F(StorageTest, AKillBeforeTheRenameKeepsTheOldSettings) {
    {
        engine::SettingsStore settings(*folder_);
        settings.SetInt("IsFirstLaunch", 0);
        settings.Save();
    }
    Plant("settings.json.tmp", R"({"IsFirstLaunch": 1, "half)");  // what a killed write leaves
    engine::SettingsStore settings(*folder_);
    EXPECT_FALSE(settings.Damaged());
    // The fallback 5 differs from the saved 0, so a lost key cannot pass for a kept one.
    EXPECT_EQ(settings.GetInt("IsFirstLaunch", 5), 0);
    settings.SetInt("IsFirstLaunch", 2);
    // The leftover temporary file must not stand in the way of the next save.
    settings.Save();
    EXPECT_EQ(engine::SettingsStore(*folder_).GetInt("IsFirstLaunch"), 2);
}

TEST_F(StorageTest, ASaveInTheBackgroundWritesTheValuesOfItsCallAndTheLastSaveWins) {
    {
        engine::SettingsStore settings(*folder_);
        settings.SetInt("IsFirstLaunch", 1);
        settings.SaveInBackground();
        settings.SetInt("IsMuted", 1);  // after the call: not part of that write
    }
    // The store's end has waited for the write.
    EXPECT_EQ(folder_->ReadText("settings.json"), "{\n  \"IsFirstLaunch\": 1\n}\n");
    // Each save waits for the one before it: the two never share the temporary file, and the later one lands last.
    {
        engine::SettingsStore settings(*folder_);
        for (int round = 0; round < 20; ++round) {
            settings.SetInt("round", round);
            settings.SaveInBackground();
            settings.SetInt("round", 100 + round);
            // Both kinds of save take their turn right after a background save that may still be
            // running.
            if (round % 2 == 0)
                settings.Save();
            else
                settings.SaveInBackground();
        }
    }
    // The last round is 19: it saves 19 and then 100 + 19 = 119, the last of the 40 saves.
    EXPECT_EQ(engine::SettingsStore(*folder_).GetInt("round"), 119);
    EXPECT_FALSE(folder_->Exists("settings.json.tmp"));
}

TEST_F(StorageTest, ADamagedStoreIsSetAsideAndReported) {
    // A text cut short, a list in place of the object, a value of a kind that settings lack, and a
    // number too large for a 32-bit int. One bad value is enough to give up the whole store.
    for (const char* text :
         {R"({"musicVolume": 0.5, "IsMuted)", R"([1, 2])", R"({"IsMuted": [1]})", R"({"IsMuted": 99999999999})"}) {
        Plant("settings.json", text);
        engine::SettingsStore settings(*folder_);
        EXPECT_TRUE(settings.Damaged()) << text;
        EXPECT_FALSE(settings.HasKey("musicVolume"));
        // The bad text is kept unchanged under another name, replacing the one set aside in the
        // round before, and settings.json is free for a new start.
        EXPECT_EQ(folder_->ReadText("settings.json.damaged"), text);
        EXPECT_FALSE(folder_->Exists("settings.json"));
        const auto errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("settings.json.damaged"), std::string::npos);
    }
}

}  // namespace
