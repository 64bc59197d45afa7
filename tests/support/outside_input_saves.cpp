// The save folder's and the settings' checks of support/outside_input_checks.h.
#include "app/configuration.h"
#include "core/saves/common_data.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "online/promo/promocode_entry.h"
#include "quests/main_quests/main_quest.h"
#include "support/outside_input_checks.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace testing_support {
namespace {

// Deletes everything under root, so root must be a scratch folder. The nested folders are made
// again here because opening an output file does not create its parent folders.
void EmptyFolder(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "saves" / "CommonData");
}

// Binary mode keeps newline bytes from being translated on platforms that do so, and truncation
// drops any earlier content. An empty span leaves an existing file of zero bytes.
void Put(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// A loaded record must read back from the text that its next save writes.
std::string SurvivesItsSave(const greyfen::SessionData& record, std::string_view what) {
    // Makes the round trip in memory, from record to enciphered text and back, without touching
    // the data folder.
    const std::string text = greyfen::SaveLoad::EncipheredText(record);
    std::optional<greyfen::SessionData> again;
    try {
        // The reader can refuse by throwing or by returning nothing. Both become a fault text that
        // starts with the record's name, so the caller sees which file failed.
        again = greyfen::SaveLoad::ReadSaveText(text);
    } catch (const std::exception& error) {
        return std::string(what) + ": its own save is refused: " + error.what();
    }
    if (!again) return std::string(what) + ": its own save is refused";
    // Records are compared through their JSON form, so a difference counts when it shows in what
    // GetAsJson gives.
    if (again->GetAsJson() != record.GetAsJson()) return std::string(what) + ": its own save reads as another record";
    return {};
}

bool SameSteps(const std::vector<greyfen::MainQuestStepState>& a, const std::vector<greyfen::MainQuestStepState>& b) {
    // The form of std::equal that takes both ends reports unequal lengths as a difference: two
    // steps against three is false, with no read past the shorter list. Of each step only the
    // state is compared.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.state == y.state; });
}

// Compares field by field, so a field added to the quest's record has to be added here before its
// loss in a save can be noticed.
bool SameQuest(const greyfen::MainQuestData& a, const greyfen::MainQuestData& b) {
    return a.mainQuestState == b.mainQuestState && a.questStepIndex == b.questStepIndex &&
           SameSteps(a.questStepStates, b.questStepStates) &&
           a.additionalMainQuestState == b.additionalMainQuestState &&
           a.additionalQuestStepIndex == b.additionalQuestStepIndex &&
           SameSteps(a.additionalQuestStepStates, b.additionalQuestStepStates) &&
           a.hasAdditionalStepInitiallized == b.hasAdditionalStepInitiallized;
}

}  // namespace

// Puts the same bytes under each file name, then runs the loaders one after another. They work on
// state shared across the process, so the order is reset, attach the folder, load, reset, detach.
std::string CheckSaveFiles(std::span<const std::uint8_t> bytes, const std::filesystem::path& root) {
    using namespace greyfen;
    EmptyFolder(root);
    const auto saves = root / "saves";
    for (const char* name :
         {"Vera.json", "Lone-backup0.json", "Kept-backup1.json", "CommonData.json", "CommonDataWorkbenches.json",
          "CommonData/CommonDataStands.dat", "FractionsInteraction.json"})
        Put(saves / name, bytes);
    Put(saves / "Kept.json", {});  // an empty character file, so that its backup is read

    engine::DataFolder folder(root);
    // Clears what an earlier input left behind, so that the result depends on these bytes alone
    // and a failing input can be repeated by itself.
    LoadResources::Reset();
    CommonData::Reset();
    // SaveLoad receives the address of a local folder, which is why it is pointed at nullptr again
    // before the function returns. The key is that of a default-made Configuration.
    SaveLoad::Use(&folder, std::string(Configuration{}.saveKey));
    // Keeps the first fault only. Loading goes on after it, so the remaining readers still meet
    // the bytes.
    std::string fault;
    for (const auto& record : LoadResources::LoadSessionsData())
        if (fault.empty()) fault = SurvivesItsSave(*record, record->StoredAs);
    // The load stands before the test of the fault, so the common file is read even when a
    // character has already failed.
    if (const auto common = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath()); common && fault.empty())
        fault = SurvivesItsSave(*common, "the common file");
    // These three loads are run for their handling of the bytes; what they read is not compared
    // with anything.
    CommonData::LoadWorkbenches();
    CommonData::LoadStands();
    LoadResources::GetDataFromFile();
    LoadResources::Reset();
    CommonData::Reset();
    SaveLoad::Use(nullptr, {});
    return fault;
}

std::string CheckSettingsFiles(std::span<const std::uint8_t> bytes, const std::filesystem::path& root) {
    EmptyFolder(root);
    Put(root / "settings.json", bytes);
    Put(root / "config.json", bytes);
    engine::DataFolder folder(root);
    {
        engine::SettingsStore settings(folder);
        // Every kind of read of a key that the file may hold, and of one that it does not.
        for (const char* key :
             {"UsedPromocodes", "FirstRunTutorial", "localization", "musicVolume", "joystickScale", "x"}) {
            (void)settings.GetInt(key, -1);
            (void)settings.GetFloat(key, -1);
            (void)settings.GetString(key, "fallback");
            (void)settings.HasKey(key);
        }
        (void)greyfen::PromocodeEntry::GetUsedPromocodesFromPrefs(settings);
        // The main quests keep their progress as a record in a text under the quest's id: each one that
        // reads must read back from the text that its next save writes.
        std::ifstream in(root / "settings.json", std::ios::binary);
        // The last-but-one argument turns exceptions off: malformed text gives a discarded value,
        // which is not an object, so the quest check is skipped. The file is parsed here to learn
        // its keys, while the values are read through the store.
        const auto file = nlohmann::json::parse(std::istreambuf_iterator<char>(in), {}, nullptr, false);
        if (file.is_object() && !settings.Damaged()) {
            for (const auto& [key, value] : file.items()) {
                if (!value.is_string()) continue;
                // Declared outside the two try blocks because they judge differently: a refusal of
                // the outside text is allowed, but a refusal of the text written from an accepted
                // quest is a fault.
                std::optional<greyfen::MainQuestData> quest;
                try {
                    quest = greyfen::MainQuestData::FromJson(settings.GetString(key));
                } catch (const std::exception&) {
                    continue;  // the game starts that quest over
                }
                try {
                    if (!SameQuest(greyfen::MainQuestData::FromJson(quest->ToJson()), *quest))
                        return "the quest " + key + " reads back as another record";
                } catch (const std::exception& error) {
                    return "the quest " + key + " does not read back from its own save: " + error.what();
                }
            }
        }
    }
    greyfen::Configuration configuration;
    // The same string is passed to Load and expected at the start of its message, so the two paths
    // match character for character.
    const std::string file = (root / "config.json").string();
    // The handlers are tried in order, so runtime_error must come before its base class. An
    // nlohmann parse error derives from std::exception directly, so one that escaped Load
    // unwrapped would reach the second handler.
    try {
        configuration.Load(file);
    } catch (const std::runtime_error& error) {
        // The game stops with this message: it must say which file is wrong.
        if (!std::string_view(error.what()).starts_with(file + ": "))
            return "a fault without the file's name: " + std::string(error.what());
    } catch (const std::exception& error) {
        return std::string("the configuration's reader threw another kind of error: ") + error.what();
    }
    return {};
}

}  // namespace testing_support
