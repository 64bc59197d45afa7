/*
 * Checks what the analytics services write to disk: one JSON object per line, with the events and
 * revenue services sharing a file. The fixture supplies a fixed clock, so whole lines can be
 * compared as text, and Lines reads the file back and parses it. Further tests cover switching
 * collection and crash reporting, one-time activation, and a file that cannot be written.
 */
#include "engine/analytics/analytics.h"

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;
using testing::HasSubstr;
using testing::Not;

/// Throws in its first update.
class Faulty final : public engine::Component {
protected:
    void Update() override { throw std::runtime_error("the pump jammed"); }
};

// The save folder is a base class, so it is ready before analytics_ is built on it and outlives
// it.
class AnalyticsTest : public testing_support::SaveFolder, public testing_support::EngineTest {
protected:
    AnalyticsTest() : analytics_(folder, "analytics.jsonl", [] { return std::string("2026-12-29T23:00:00.000Z"); }) {}

    // Gives an empty list while no file exists. A malformed line makes parse throw, which fails
    // the test. The ordered JSON type keeps keys as they were written, and the dump comparisons
    // rely on that.
    std::vector<ordered_json> Lines() const {
        std::vector<ordered_json> lines;
        if (!folder.Exists("analytics.jsonl")) return lines;
        std::istringstream text(folder.ReadText("analytics.jsonl"));
        for (std::string line; std::getline(text, line);) lines.push_back(ordered_json::parse(line));
        return lines;
    }

    engine::Analytics analytics_;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithTimeServiceAndItsParametersInOrder) {
    // One parameter of each value type: text, floating point, 64-bit integer and bool. Each must
    // come back as the matching JSON type, so 3 is written without a fraction and true without
    // quotes.
    analytics_.Events().LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("local")}, {"value", 0.25}, {"count", std::int64_t{3}}, {"first", true}});
    analytics_.Revenue().LogEvent("Ad rewarded");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"time":"2026-12-29T23:00:00.000Z","service":"events","event":{"name":"ad_impression",)"
              R"("parameters":{"ad_platform":"local","value":0.25,"count":3,"first":true}}})");
    EXPECT_EQ(lines[1]["service"], "revenue");
    EXPECT_EQ(lines[1]["event"]["name"], "Ad rewarded");
    EXPECT_TRUE(lines[1]["event"]["parameters"].empty());
}

TEST_F(AnalyticsTest, AdRevenueKeepsEveryField) {
    analytics_.Revenue().LogAdRevenue({.revenue = 0.5,
                                       .currency = "USD",
                                       .adNetwork = "local",
                                       .placementId = "P",
                                       .placementName = "N",
                                       .adType = "rewarded",
                                       .adUnitId = "unit",
                                       .adUnitName = "creative",
                                       .precision = "exact",
                                       .payload = {{"Rewarded", "local"}}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Compares the whole object as text, so a missing, renamed or reordered field fails. 0.5 is
    // exact in binary and prints unchanged.
    EXPECT_EQ(lines[0]["adRevenue"].dump(),
              R"({"revenue":0.5,"currency":"USD","adNetwork":"local","placementId":"P","placementName":"N",)"
              R"("adType":"rewarded","adUnitId":"unit","adUnitName":"creative","precision":"exact",)"
              R"("payload":{"Rewarded":"local"}})");
}

TEST_F(AnalyticsTest, OddTextIsWrittenAsValidJsonAndCollectionOffDropsEvents) {
    // The bytes ff and fe and the lone c3 are not valid UTF-8, and 01 is a control character that
    // JSON must escape. The line break has to be escaped too, or it would split one record over
    // two lines.
    analytics_.Events().LogEvent("line\nbreak \"quoted\" \xff\xfe", {{"text", std::string("\x01<b>\xc3")}});
    // Events logged while collection is off are lost, not held back: after switching it on again
    // only "kept" follows the first line.
    analytics_.Events().SetCollectionEnabled(false);
    analytics_.Events().LogEvent("dropped");
    analytics_.Events().SetCollectionEnabled(true);
    analytics_.Events().LogEvent("kept");
    const auto lines = Lines();  // each line parses
    ASSERT_EQ(lines.size(), 2u);
    // Only the readable part is compared, which leaves open what the invalid bytes turn into.
    EXPECT_THAT(lines[0]["event"]["name"].get<std::string>(), HasSubstr("line\nbreak \"quoted\""));
    EXPECT_EQ(lines[1]["event"]["name"], "kept");
}

TEST_F(AnalyticsTest, CrashReportingWritesEveryContainedFailureWhileOn) {
    scene_->CreateObject("Pump").AddComponent<Faulty>();
    analytics_.Events().SetCrashReporting(true);
    Frame();
    EXPECT_EQ(TakeErrors().size(), 1u);  // still logged as before
    // A second frame with reporting off must leave the file at one record.
    analytics_.Events().SetCrashReporting(false);
    Frame();
    TakeErrors();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["service"], "events");
    // The record names the object that held the failing component.
    EXPECT_THAT(lines[0]["crash"]["where"].get<std::string>(), HasSubstr("Pump"));
    EXPECT_EQ(lines[0]["crash"]["message"], "the pump jammed");
    EXPECT_EQ(lines[0]["crash"]["fatal"], true);
}

TEST_F(AnalyticsTest, ActivationHappensOnceAndNeverWritesTheKey) {
    const std::string key = "6f1d2c8e-4b7a-4e39-9a51-0c3e7b2d9f64";
    EXPECT_TRUE(analytics_.Revenue().Activate({.apiKey = key, .firstActivationAsUpdate = true, .startEvent = "start"}));
    // The second call is refused and writes nothing: its start event would be a third line.
    EXPECT_FALSE(analytics_.Revenue().Activate({.apiKey = key, .startEvent = "again"}));
    EXPECT_TRUE(analytics_.Revenue().CrashReporting());
    // Searches the raw text, so the key would be found in any field of any line.
    EXPECT_THAT(folder.ReadText("analytics.jsonl"), Not(HasSubstr(key)));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The call sets only firstActivationAsUpdate among these; the others show their defaults, with
    // location tracking the one that is off.
    EXPECT_EQ(lines[0]["activation"].dump(), R"({"crashReporting":true,"locationTracking":false,"logs":true,)"
                                             R"("firstActivationAsUpdate":true,"dataSending":true})");
    EXPECT_EQ(lines[1]["event"]["name"], "start");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsWarnedOnceAndNeverStopsTheGame) {
    // The path climbs out of the save folder. Two events are logged there, but just one warning
    // may appear and no file may turn up beside the folder.
    engine::Analytics outside(folder, "../outside.jsonl");
    std::vector<std::string> warnings;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::warning) warnings.emplace_back(line);
    });
    outside.Events().LogEvent("one");
    outside.Events().LogEvent("two");
    // The listener captures a local list by reference, so it has to go before the test returns.
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "outside.jsonl"));
}

}  // namespace
