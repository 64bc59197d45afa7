/*
 * Writes small text tables into a temporary content folder, loads them and checks which text a key
 * gives, how languages are listed and switched, and which tables are refused. A JSON file or a
 * folder under texts gives a language its name, and the tables of both are put together. Write has
 * to come before Load, which reads the folder. A log listener gathers the warnings, so that tests
 * can count them.
 */
#include "engine/services/localization.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Localization;

/// A content folder of text tables, written fresh for each test.
class LocalizationTest : public ::testing::Test {
protected:
    // Each test has a folder named after itself. It is emptied first because the temporary folder
    // can still hold the files of an earlier run.
    LocalizationTest() : root_(std::filesystem::path(testing::TempDir()) / "localization" / Name()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "texts");
        // The listener captures this fixture, so the destructor must remove it, or a later log
        // line would reach a dead object.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::warning) warnings_.emplace_back(line);
        });
    }
    ~LocalizationTest() override { engine::Log::RemoveListener(listener_); }

    // GoogleTest knows a current test only while one runs, which is the case whenever a fixture is
    // constructed.
    static std::string Name() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

    void Write(const std::string& file, const std::string& text) {
        // An output stream creates no folders, so names such as English/quests/first.json need
        // theirs made first.
        std::filesystem::create_directories((root_ / "texts" / file).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(root_ / "texts" / file) << text;
    }
    Localization Load() { return Localization(engine::AssetStore(root_)); }

    std::filesystem::path root_;
    std::vector<std::string> warnings_;
    int listener_ = 0;
};

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKeyWarningOnce) {
    Write("English.json", R"({"DescWords.Buy": "Buy", "DescWords.Sell": "Sell"})");
    Write("Russian.json", R"({"DescWords.Buy": "Купить"})");
    // Not a JSON file, so it must not show up among the languages.
    Write("notes.txt", "not a table");
    Localization texts = Load();
    EXPECT_EQ(texts.Languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(texts.Language(), "English");
    ASSERT_TRUE(texts.SetLanguage("Russian"));
    EXPECT_EQ(texts.Localize("DescWords.Buy"), "Купить");
    EXPECT_EQ(texts.Localize("DescWords.Sell"), "Sell");
    // The Russian table lacks this key: HasKey counts the English fallback as well.
    EXPECT_TRUE(texts.HasKey("DescWords.Sell"));
    EXPECT_FALSE(texts.HasKey("Location.Nowhere"));
    // Neither falling back to English nor asking with HasKey warns. Only a text that is found
    // nowhere does.
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(texts.Localize("Location.Nowhere"), "Location.Nowhere");
    // The second request for the same key gives the key again but adds no warning.
    EXPECT_EQ(texts.Localize("Location.Nowhere"), "Location.Nowhere");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("Location.Nowhere"), std::string::npos);
}

TEST_F(LocalizationTest, LanguageSwitchRaisesOnlyOnChangeAndRefusesUnknownLanguages) {
    Write("English.json", R"({"A": "a"})");
    Write("Deutsch.json", R"({"A": "ä"})");
    Localization texts = Load();
    struct Listener : engine::Object {
        void Changed(const std::string& language) { heard.push_back(language); }
        std::vector<std::string> heard;
    } listener;
    texts.OnLanguageChanged.Add(&listener, &Listener::Changed);

    EXPECT_TRUE(texts.SetLanguage("English"));  // already current
    EXPECT_FALSE(texts.SetLanguage("Klingon"));
    // Case counts in language names, so this is as unknown as the one before.
    EXPECT_FALSE(texts.SetLanguage("english"));
    EXPECT_EQ(texts.Language(), "English");
    // One warning for each refused name, and none for choosing the language that is already
    // current.
    EXPECT_EQ(warnings_.size(), 2u);
    EXPECT_TRUE(texts.SetLanguage("Deutsch"));
    EXPECT_EQ(texts.Localize("A"), "ä");
    // Neither the refused names nor the choice of the current language reached the listener.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Deutsch"}));
}

TEST_F(LocalizationTest, WithoutEnglishTheFirstLanguageIsCurrent) {
    Write("Russian.json", R"({"A": "а"})");
    Write("Deutsch.json", R"({"A": "ä"})");
    // First means first by name: Russian was written earlier.
    EXPECT_EQ(Load().Language(), "Deutsch");
    EXPECT_EQ(Localization().Localize("A"), "A");  // no tables at all
}

TEST_F(LocalizationTest, TablesThatAreNotFlatTextsAreContentErrorsNamingFileAndKey) {
    // A table's text, and a part of the message that loading it must give.
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages name the file and, where one entry is at fault, its key. A lone byte FF is not
    // valid UTF-8, so it counts as invalid JSON. A key given twice must be looked for, since a
    // plain parse into an object would keep one value and lose the other unnoticed.
    const Case cases[] = {
        {R"({"DescWords.Buy": 3})", "Russian.json: \"DescWords.Buy\": expected a text"},
        {R"({"Group": {"Buy": "Купить"}})", "Russian.json: \"Group\": expected a text"},
        {R"({"DescWords.Buy": null})", "\"DescWords.Buy\": expected a text"},
        {R"(["Купить"])", "Russian.json: expected an object"},
        {R"({"DescWords.Buy": "Купить",)", "Russian.json: not valid JSON"},
        {"{\"A\": \"\xFF\"}", "Russian.json: not valid JSON"},
        {R"({"A": "1", "B": "2", "A": "3"})", "Russian.json: \"A\": the key is given twice"},
    };
    Write("English.json", R"({"A": "a"})");
    for (const Case& test : cases) {
        // English is the current language here, yet a bad Russian table still fails the load: all
        // languages are checked, not just the one in use.
        Write("Russian.json", test.text);
        try {
            Load();
            ADD_FAILURE() << "loaded " << test.text;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(LocalizationTest, ALanguageFolderAddsItsFilesToTheLanguageAndRefusesAKeyGivenTwice) {
    Write("English.json", R"({"Title.Quit": "Quit"})");
    Write("English/items.json", R"({"Weapon.pm": "Service pistol"})");
    Write("English/quests/first.json", R"({"MainQuest.First": "Dry land"})");
    // Russian has only a folder and no file of its own beside it, and is a language all the same.
    Write("Russian/items.json", R"({"Weapon.pm": "Табельный пистолет"})");

    Localization texts = Load();
    EXPECT_EQ(texts.Languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(texts.Localize("Title.Quit"), "Quit");
    EXPECT_EQ(texts.Localize("Weapon.pm"), "Service pistol");
    EXPECT_EQ(texts.Localize("MainQuest.First"), "Dry land");
    ASSERT_TRUE(texts.SetLanguage("Russian"));
    EXPECT_EQ(texts.Localize("Weapon.pm"), "Табельный пистолет");
    EXPECT_EQ(texts.Localize("Title.Quit"), "Quit");

    // The same key in two languages is the normal case. In two files of one language it is
    // refused, as neither text could claim to be the right one.
    Write("English/more.json", R"({"Weapon.pm": "Another pistol"})");
    try {
        Load();
        ADD_FAILURE() << "a key given by two files loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Weapon.pm\": the key is given by another file of English too"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(LocalizationTest, TranslationFaultsNameEachMissingExtraOrMismarkedKeyOfEachLanguage) {
    Write("English.json", R"({"A": "Plain", "B": "<color=lime>Safe", "C": "{0} of {1}", "D": "x < y"})");
    // Markup may move within a text; only its set counts.
    Write("Spanish.json", R"({"A": "Llano", "B": "<color=lime>Seguro", "C": "de {1} {0}", "D": "x < y"})");
    // Four faults: A is missing, B has lost its tag, C has {2} where English has {1}, and E is
    // extra.
    Write("Russian.json", R"({"B": "Безопасно", "C": "{0} из {2}", "D": "x < y", "E": "Лишний"})");

    // The whole list is compared, so it also shows that the Spanish table, with its placeholders
    // in another order, has no fault.
    const std::vector<std::string> expected = {
        R"(texts/Russian: "A": no text (English has one))",
        R"(texts/Russian: "B": its tags or placeholders differ from the English text's)",
        R"(texts/Russian: "C": its tags or placeholders differ from the English text's)",
        R"(texts/Russian: "E": English has no such key)",
    };
    EXPECT_EQ(Load().TranslationFaults(), expected);

    Write("Russian.json", R"({"A": "Равнина", "B": "<color=lime>Безопасно", "C": "{1}: {0}", "D": "x < y"})");
    EXPECT_TRUE(Load().TranslationFaults().empty());
}

}  // namespace
