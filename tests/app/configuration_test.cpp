/*
 * Checks how a Configuration takes its settings from JSON files, from setters and from command
 * line arguments, and how bad input is refused. WriteFile puts a JSON text into the temporary
 * folder and Load reads it from there. Load reports faults as std::runtime_error, while the
 * setters and ApplyGameArguments throw std::invalid_argument. The fault tests search the message
 * for the key, so a renamed key or a reworded message has to be changed here too.
 */
#include "app/configuration.h"
#include "app/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The stream is a temporary that is destroyed at the end of its statement, so the text is flushed
// and the file closed before Load opens it. A second call with the same name replaces the earlier
// text, which lets the fault tables reuse one file name.
std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path;
}

TEST(Configuration, FileOverridesOnlyTheKeysItNames) {
    greyfen::Configuration configuration;
    configuration.Load(WriteFile("greyfen_config_ok.json",
                                 R"({"window": {"fullscreen": true}, "frameRate": 30, "server": "10.0.0.5:7200"})"));
    EXPECT_TRUE(configuration.window.fullscreen);
    EXPECT_EQ(configuration.server, "10.0.0.5:7200");
    // The file names "window" but not its width, so the width keeps its default: a nested object
    // is merged member by member instead of being replaced whole.
    EXPECT_EQ(configuration.window.width, 1280);
    EXPECT_FLOAT_EQ(configuration.frameRate, 30);
    EXPECT_EQ(configuration.saveKey, "52017384");
    // The loads that follow go into the same object, so each one starts from what the earlier
    // files left there.
    configuration.Load(WriteFile("greyfen_config_key.json", R"({"saveKey": "00112233"})"));
    EXPECT_EQ(configuration.saveKey, "00112233");
    EXPECT_TRUE(configuration.otherGames.empty());
    configuration.Load(WriteFile("greyfen_config_games.json", R"({"otherGames": {"Fenwatch": "https://x.example"}})"));
    EXPECT_EQ(configuration.otherGames.at("Fenwatch"), "https://x.example");
    EXPECT_TRUE(configuration.timeServers.empty());
    configuration.Load(WriteFile("greyfen_config_time.json", R"({"timeServers": ["ntp.example", "time.example"]})"));
    EXPECT_EQ(configuration.timeServers, (std::vector<std::string>{"ntp.example", "time.example"}));
}

TEST(Configuration, FaultsNameTheFileAndTheKey) {
    // Each row pairs a faulty text with a fragment that the message must contain: a plain key, a
    // dotted path such as "window.width" for a nested one, or a phrase where the document as a
    // whole is refused. The last row expects the parser's phrase and not "frameRate", because
    // 1e999 is beyond the range of a double and fails before the key is looked at.
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {R"({"windw": {}})", "windw"},
        {R"({"window": {"width": "wide"}})", "window.width"},
        {R"({"frameRate": 0})", "frameRate"},
        {R"({"server": "host:99999"})", "server"},
        {R"({"server": 7104})", "server"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"saveKey": "1234"})", "saveKey"},
        {R"({"saveKey": "1234567a"})", "saveKey"},
        {R"({"otherGames": ["a"]})", "otherGames"},
        {R"({"otherGames": {"Fenwatch": 1}})", "otherGames.Fenwatch"},
        {R"({"timeServers": "ntp.example"})", "timeServers"},
        {R"({"timeServers": ["ntp.example", 3]})", "timeServers"},
        {R"({"frameRate": 1e999})", "not valid JSON"},
    };
    for (const auto& fault : cases) {
        // A new object for each row keeps one refused file from influencing the next.
        greyfen::Configuration configuration;
        const auto file = WriteFile("greyfen_config_bad.json", fault.text);
        try {
            configuration.Load(file);
            // Reached only when Load returns without throwing. An exception of another type than
            // std::runtime_error passes the handler below and fails the test as well.
            ADD_FAILURE() << "accepted " << fault.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(fault.key), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("greyfen_config_bad.json"), std::string::npos);
        }
    }
}

TEST(Configuration, SizeIsTwoPositiveWholeNumbers) {
    greyfen::Configuration configuration;
    configuration.SetSize("1920x1080");
    EXPECT_EQ(configuration.window.height, 1080);
    // "0x100" is no hexadecimal number here: split at the x it is a width of 0 and a height of
    // 100, and 0 is not positive. "100x100x" has two good numbers but a character left over.
    for (const char* bad : {"1920", "0x100", "axb", "100x-5", "100x100x"})
        EXPECT_THROW(configuration.SetSize(bad), std::invalid_argument) << bad;
}

TEST(Configuration, ServerIsAnAddressOrNothing) {
    greyfen::Configuration configuration;
    EXPECT_EQ(configuration.server, "");
    configuration.SetServer("rooms.example:7300");
    EXPECT_EQ(configuration.server, "rooms.example:7300");
    configuration.SetServer("");
    EXPECT_EQ(configuration.server, "");
    // The rows lack a host, lack a port, exceed 65535, the highest port number, and give a port
    // that is no number.
    for (const char* bad : {":7104", "host:", "host:70000", "host:port"})
        EXPECT_THROW(configuration.SetServer(bad), std::invalid_argument) << bad;
}

TEST(Configuration, TheLocalAdsAndTheAnalyticsAreSettings) {
    greyfen::Configuration configuration;
    EXPECT_EQ(configuration.ads.state, "ready");
    EXPECT_FALSE(configuration.ads.banner);
    configuration.Load(WriteFile("greyfen_config_ads.json",
                                 R"({"ads": {"state": "failing", "cardSeconds": 2.5, "banner": true},)"
                                 R"( "analytics": {"file": "events.jsonl"}})"));
    EXPECT_EQ(configuration.ads.state, "failing");
    EXPECT_FLOAT_EQ(configuration.ads.cardSeconds, 2.5f);
    // loadSeconds is absent from the file and keeps its default of 1, although its neighbours in
    // "ads" were set.
    EXPECT_FLOAT_EQ(configuration.ads.loadSeconds, 1);
    EXPECT_TRUE(configuration.ads.banner);
    EXPECT_EQ(configuration.analytics.file, "events.jsonl");

    greyfen::GameOptions options;
    // The argument lands in the configuration inside the options. The states are a closed set for
    // the command line too, so "never" is refused below.
    greyfen::ApplyGameArguments({"--ads", "notReady"}, options);
    EXPECT_EQ(options.configuration.ads.state, "notReady");
    EXPECT_THROW(greyfen::ApplyGameArguments({"--ads", "never"}, options), std::invalid_argument);

    // These are faults inside nested objects. "banners" is one letter away from the real key
    // "banner" and must be told, not silently skipped.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"ads": {"state": "sometimes"}})", "ads.state"},
        {R"({"ads": {"cardSeconds": 0}})", "ads"},
        {R"({"ads": {"banners": true}})", "ads.banners"},
        {R"({"analytics": {"revenueKey": "6f1d2c8e-4b7a-4e39-9a51-0c3e7b2d9f6"}})", "analytics.revenueKey"},
        {R"({"analytics": {"file": ""}})", "analytics.file"},
    };
    for (const auto& [text, key] : faults) {
        greyfen::Configuration fresh;
        try {
            fresh.Load(WriteFile("greyfen_config_bad_ads.json", text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
    }
}

TEST(Configuration, TheWebApiIsASettingWhoseAccessCodeIsNeverEchoed) {
    greyfen::Configuration configuration;
    configuration.Load(WriteFile("greyfen_config_webapi.json",
                                 R"({"webApi": {"address": "https://api.example.org", "accessCode": )"
                                 R"("Another_code_of_22_chr", "gameTag": "Fen"}})"));
    EXPECT_EQ(configuration.webApi.address, "https://api.example.org");
    EXPECT_EQ(configuration.webApi.accessCode, "Another_code_of_22_chr");
    EXPECT_EQ(configuration.webApi.gameTag, "Fen");
    greyfen::GameOptions options;
    greyfen::ApplyGameArguments({"--web-api", "http://127.0.0.1:9000"}, options);
    EXPECT_EQ(options.configuration.webApi.address, "http://127.0.0.1:9000");
    // The two codes fail for different reasons. "too_short" has 9 characters, while the second has
    // 22, just like the code accepted above, and differs from it only in its last character, the
    // slash.
    for (const char* code : {"too_short", "Another_code_of_22_ch/"}) {
        greyfen::Configuration fresh;
        try {
            fresh.Load(WriteFile("greyfen_config_bad_webapi.json",
                                 std::string(R"({"webApi": {"accessCode": ")") + code + R"("}})"));
            ADD_FAILURE() << "accepted " << code;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("webApi.accessCode"), std::string::npos) << error.what();
            // The message has to name the key but must not contain the code itself, since an error
            // text may end up on a screen or in a log.
            EXPECT_EQ(std::string(error.what()).find(code), std::string::npos) << "the code is not repeated";
        }
    }
}

}  // namespace

TEST(Configuration, OnlyTheCommandLineTurnsTheDeveloperToolsOn) {
    greyfen::GameOptions options;
    // An unrelated argument comes first, to show that passing arguments does not in itself switch
    // the tools on.
    greyfen::ApplyGameArguments({"--size", "800x600"}, options);
    EXPECT_FALSE(options.configuration.developer);
    greyfen::ApplyGameArguments({"--dev"}, options);
    EXPECT_TRUE(options.configuration.developer);
}
