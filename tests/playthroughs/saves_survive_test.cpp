// Saves under fire: a process that saves without pause is killed at random moments, and every character must
// still load, never older than the save before the one that was cut off. A full disk or a read-only folder
// refuses the save of a character, of the common stash or of the workbenches and keeps the old file; a damaged
// character file falls back to its backup.
#include "core/saves/b64x.h"
#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/storage/data_folder.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

using ::testing::HasSubstr;

constexpr const char* kKey = "52017384";
const std::vector<std::string> kCharacters = {"Vera", "Ilya-2", "Oleg.K"};

/// A character as a long play leaves it: a full bag, six weapons with their icons, stashes and quests.
SessionData FullRecord(const std::string& name, std::mt19937& random) {
    SessionData record;
    record.CharacterName = name;
    record.level = 12;
    auto bytes = [&](std::size_t count) {
        std::vector<std::uint8_t> icon(count);
        for (auto& byte : icon) byte = static_cast<std::uint8_t>(random());
        return icon;
    };
    record.inventory.emplace();
    for (int slot = 0; slot < 40; ++slot)
        record.inventory->push_back(
            SessionData::ItemData("item_" + std::to_string(slot), slot % 7 + 1, 80, slot % 4, "", 5, 4, 3, 2, 100));
    record.Weapons.emplace();
    for (int weapon = 0; weapon < 6; ++weapon)
        record.Weapons->push_back(SessionData::WeaponData("weapon_" + std::to_string(weapon), 3, 20, "sight", "",
                                                          bytes(9000), 90, 40, 60, 30, 100, 2, "", 3, false));
    record.Sector_13StashInventory = record.inventory;
    record.VisitedLocations = std::vector<std::string>{"Sector_13", "Sector_14", "Sector_6"};
    return record;
}

/// The engine and the local character that a save needs: SaveGame writes nothing without one.
struct LocalCharacter {
    engine::ManualClock clock;
    engine::Engine engine{{.clock = &clock, .capFrameRate = false}};
    LocalCharacter() {
        auto& object = engine.Scenes().CreateScene("Saves").CreateObject("Character");
        auto& character = object.AddComponent<Character>();
        character.InventorySystemController = &object.AddComponent<InventorySystemController>();
        PlayerFactory::SetLocalCharacter(&character);
    }
    ~LocalCharacter() { PlayerFactory::SetLocalCharacter(nullptr); }
};

class SavesSurvive : public ::testing::Test {
protected:
    SavesSurvive() {
        root_ = std::filesystem::temp_directory_path() / ("greyfen-saves-survive-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        folder_ = std::make_unique<engine::DataFolder>(root_);
        SaveLoad::Use(folder_.get(), kKey);
        CommonData::Reset();
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::warning) lines_.emplace_back(line);
        });
    }
    ~SavesSurvive() override {
        engine::Log::RemoveListener(listener_);
        SaveLoad::Use(nullptr, "");
        LoadResources::Reset();
        CommonData::Reset();
        std::error_code error;
        std::filesystem::permissions(root_ / "saves", std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(root_, error);
    }

    /// Each character as the loader finds it now: name to the counter kept in `exp`.
    std::map<std::string, int> LoadAll() {
        std::map<std::string, int> found;
        for (const auto& record : LoadResources::LoadSessionsData()) found[record->CharacterName] = record->exp;
        return found;
    }

    /// Runs a function in a child process of its own; the child's exit code (128 + signal when killed).
    static int InChild(const std::function<int()>& body) {
        const pid_t child = ::fork();
        if (child == 0) {
            int code = 1;
            try {
                code = body();
            } catch (...) {
                code = 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::DataFolder> folder_;
    int listener_ = 0;
    std::vector<std::string> lines_;
};

/// The saver: takes up each character where the last run left it and saves them in turn without pause,
/// reporting each save that returned on its descriptor ("Vera 17\n").
[[noreturn]] void SaveWithoutPause(int report, std::uint32_t seed) {
    engine::Log::SetPrintLevel(engine::LogLevel::error);
    LocalCharacter local;
    std::mt19937 random(seed);
    std::vector<std::shared_ptr<SessionData>> records;
    for (const auto& name : kCharacters) {
        auto record = std::make_shared<SessionData>(FullRecord(name, random));
        for (const auto& loaded : LoadResources::LoadSessionsData())
            if (loaded->CharacterName == name) record->exp = loaded->exp;
        records.push_back(record);
    }
    for (;;) {
        for (auto& record : records) {
            ++record->exp;
            (*record->inventory)[record->exp % 40]->count = record->exp;  // the text changes with every save
            SaveLoad::SaveGame(*record);
            const std::string line = record->CharacterName + " " + std::to_string(record->exp) + "\n";
            if (::write(report, line.data(), line.size()) < 0) ::_exit(3);
        }
    }
}

TEST_F(SavesSurvive, EveryCharacterLoadsAfterEachOf200Kills) {
    {
        std::mt19937 random(7);
        for (const auto& name : kCharacters) SaveLoad::CreateNewSave(FullRecord(name, random));
    }
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::map<std::string, int> acknowledged;
    for (const auto& name : kCharacters) acknowledged[name] = 0;
    int fromBackups = 0;
    for (int round = 0; round < 200; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            SaveWithoutPause(pipe[1], random());
        }
        ::close(pipe[1]);
        // The first report says the saver is in its loop; then a random moment within a few saves.
        char first = 0;
        ASSERT_EQ(::read(pipe[0], &first, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saver ended by itself";

        std::string reports(1, first);
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) reports.append(buffer, got);
        ::close(pipe[0]);
        std::istringstream lines(reports);
        std::string name;
        int count = 0;
        while (lines >> name >> count)
            if (acknowledged.count(name)) acknowledged[name] = std::max(acknowledged[name], count);

        lines_.clear();
        const auto loaded = LoadAll();
        for (const auto& [character, last] : acknowledged) {
            ASSERT_TRUE(loaded.count(character)) << "round " << round << ": " << character << " did not load";
            // No older than the last save that returned, and never a save that was not begun.
            EXPECT_GE(loaded.at(character), last) << "round " << round << ": " << character;
            EXPECT_LE(loaded.at(character), last + 1) << "round " << round << ": " << character;
        }
        for (const auto& line : lines_) fromBackups += line.find("Loaded backup") != std::string::npos;
        if (::testing::Test::HasFailure()) break;
    }
    std::printf("200 kills; %d loads from a backup; saves reached %d, %d, %d\n", fromBackups,
                acknowledged[kCharacters[0]], acknowledged[kCharacters[1]], acknowledged[kCharacters[2]]);
}

TEST_F(SavesSurvive, AFullDiskOrAReadOnlyFolderRefusesEverySaveAndKeepsTheOldFiles) {
    std::mt19937 random(3);
    SessionData record = FullRecord("Vera", random);
    record.exp = 1;
    SaveLoad::CreateNewSave(record);
    {
        LocalCharacter local;
        record.exp = 2;
        SaveLoad::SaveGame(record);  // a backup to rotate
    }
    // The shared files: the common stash and the workbenches, each of them larger than the disk takes.
    SaveLoad::SaveCommonData(record);
    CommonData::AddWorkbenchToData("bench-a", *record.inventory);
    CommonData::AddWorkbenchToData("bench-b", *record.inventory);
    const std::map<std::string, std::string> files = {
        {"saves/Vera.json", folder_->ReadText("saves/Vera.json")},
        {"saves/CommonData.json", folder_->ReadText("saves/CommonData.json")},
        {std::string(CommonData::kWorkbenchFile), folder_->ReadText(CommonData::kWorkbenchFile)},
    };
    auto unchanged = [&](const std::string& when) {
        for (const auto& [name, text] : files) EXPECT_EQ(folder_->ReadText(name), text) << when << ": " << name;
        EXPECT_EQ(LoadAll(), (std::map<std::string, int>{{"Vera", 2}})) << when;
        EXPECT_EQ(SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath())->exp, 2) << when;
        EXPECT_EQ(CommonData::LoadWorkbenches()->size(), 2u) << when;
    };

    // Each writer in turn, in a child that meets the fault: 10 for each refusal, 11 for a write that passed.
    auto tryToSave = [&] {
        LocalCharacter local;
        SessionData next = record;
        next.exp = 3;
        int code = 0;
        const std::function<void()> writers[] = {
            [&] { SaveLoad::SaveGame(next); },
            [&] { SaveLoad::SaveCommonData(next); },
            [&] { CommonData::AddWorkbenchToData("bench-a", *next.inventory); },
        };
        for (const auto& write : writers) {
            try {
                write();
                code = code * 10 + 1;
            } catch (const SaveError&) {
                code = code * 10 + 2;  // refused, as it should be
            }
        }
        return code;
    };
    // A disk that takes no more than a few hundred bytes of a file: each write is cut off part way.
    EXPECT_EQ(InChild([&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{512, 512};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  return tryToSave();
              }),
              222);
    unchanged("a full disk");

    // A folder that cannot be written, also by the keeper of its files.
    ::chmod((root_ / "saves").c_str(), 0555);
    EXPECT_EQ(InChild([&] {
                  if (::geteuid() == 0 && ::setuid(65534) != 0) return 12;
                  return tryToSave();
              }),
              222);
    ::chmod((root_ / "saves").c_str(), 0700);
    unchanged("a read-only folder");
}

TEST_F(SavesSurvive, ADamagedCharacterFileFallsBackToItsBackup) {
    std::mt19937 random(5);
    {
        LocalCharacter local;
        for (const auto& name : kCharacters) {
            SessionData record = FullRecord(name, random);
            SaveLoad::CreateNewSave(record);
            record.exp = 9;
            SaveLoad::SaveGame(record);
            record.exp = 10;
            SaveLoad::SaveGame(record);
        }
    }
    const std::string truncated = folder_->ReadText("saves/Vera.json");
    folder_->WriteText("saves/Vera.json", truncated.substr(0, truncated.size() / 3));
    std::string garbled = folder_->ReadText("saves/Ilya-2.json");
    for (std::size_t i = 100; i < garbled.size(); i += 7) garbled[i] = 'x';
    folder_->WriteText("saves/Ilya-2.json", garbled);
    folder_->WriteText("saves/Oleg.K.json",
                       B64X::Encrypt(R"({"CharacterName":"Oleg.K","level":"twelve","exp":10})", kKey));

    EXPECT_EQ(LoadAll(), (std::map<std::string, int>{{"Vera", 9}, {"Ilya-2", 9}, {"Oleg.K", 9}}));
    for (const auto& name : kCharacters)
        EXPECT_THAT(lines_, ::testing::Contains("[LoadResources] Loaded backup (0) for " + name + ": saves/" + name +
                                                "-backup0.json"));
}

}  // namespace
}  // namespace greyfen
