/*
 * Checks how a promo code is judged against a moment, how item keys and server replies are read,
 * and how requests and the list of used codes are written. Tables of rows feed PromocodeEntry's
 * static functions, and a failing row prints its own text, so a new case is usually one more row.
 * Two tests reach beyond their own variables: one swaps the static address and access code of
 * Requests and puts them back, the other writes to a temporary folder and removes it.
 */
#include "online/promo/promocode_entry.h"
#include "online/promo/requests.h"

#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using greyfen::PromocodeEntry;
using greyfen::Requests;
using Rule = PromocodeEntry::Rule;
using namespace std::chrono;

/// A moment of a day, from its date and hour.
sys_seconds At(year_month_day date, int hour) { return sys_days(date) + hours(hour); }

// Dates are passed as text, unchecked, so that rows can hold malformed ones; fields not named here
// keep their defaults.
PromocodeEntry::PromoCode Code(std::string type, std::string from, std::string to, std::string period = "") {
    PromocodeEntry::PromoCode code;
    code.type = std::move(type);
    code.dateFrom = std::move(from);
    code.dateTo = std::move(to);
    code.period = std::move(period);
    return code;
}

TEST(PromocodeRules, DatesAndWeekdaysDecideAsTheCodeSays) {
    // 2027-01-03 is a Sunday, 2027-01-04 a Monday.
    const sys_seconds sunday = At(2027y / January / 3, 0), sundayNight = At(2027y / January / 3, 23);
    const sys_seconds monday = At(2027y / January / 4, 12);
    struct Case {
        PromocodeEntry::PromoCode code;
        sys_seconds when;
        Rule rule;
        const char* why;
    };
    // A range wide enough to contain both days, so that in the rows using it the type, the weekday
    // or a malformed date decides.
    const std::string any = "2000-01-01", end = "2099-12-31";
    // The end date counts as a whole day: with dateTo 2027-01-03, 23:00 on the 3rd still holds and
    // noon on the 4th does not. Dates must be valid even for "infinity", which otherwise holds
    // whatever the day. A period outside 1 to 7, or one that is no number, falls back to Monday.
    for (const Case& c : std::vector<Case>{
             {Code("date", "2027-01-03", "2027-01-03"), sunday, Rule::holds, "from = to = today, at midnight"},
             {Code("date", "2027-01-03", "2027-01-03"), sundayNight, Rule::holds, "...and late that day"},
             {Code("date", "2027-01-03", "2027-01-03"), monday, Rule::notAvailable, "the day after"},
             {Code("date", "2027-01-04", "2027-02-01"), sunday, Rule::notAvailable, "the day before"},
             {Code("period", any, end, "7"), sunday, Rule::holds, "7 is Sunday"},
             {Code("period", any, end, "7"), monday, Rule::availableAt, "not on Monday"},
             {Code("period", any, end, "1"), monday, Rule::holds, "1 is Monday"},
             {Code("period", any, end, "0"), monday, Rule::holds, "0 means Monday"},
             {Code("period", any, end, "8"), monday, Rule::holds, "8 means Monday"},
             {Code("period", any, end, "x"), monday, Rule::holds, "not a number means Monday"},
             {Code("period", any, end, "x"), sunday, Rule::availableAt, "...and only Monday"},
             {Code("infinity", any, end), sunday, Rule::holds, "always"},
             {Code("forever", any, end), sunday, Rule::unknownType, "an unknown type: no message"},
             {Code("infinity", "03/01/2027", end), sunday, Rule::wrong, "another date form"},
             {Code("date", "2027-01-03", ""), sunday, Rule::wrong, "no end date"},
             {Code("date", "2027-02-30", end), sunday, Rule::wrong, "no such day"},
         }) {
        EXPECT_EQ(PromocodeEntry::Judge(c.code, c.when), c.rule) << c.why;
    }
    // Counts from Monday as 1 to Sunday as 7, unlike the C numbering, where Sunday is 0.
    EXPECT_EQ(PromocodeEntry::WeekdayName(PromocodeEntry::GetDayOfWeekByIndex("7")), "Sunday");
    EXPECT_EQ(PromocodeEntry::WeekdayName(PromocodeEntry::GetDayOfWeekByIndex("3")), "Wednesday");
}

TEST(PromocodeRules, ItemKeysLoseAKnownRankOnly) {
    struct Case {
        const char* key;
        const char* item;
        const char* rank;
    };
    // The prefix matches in any case but only at the start, so "Bonus_ItemByKey_water" stays
    // whole. Then the part after the last underscore is split off if it is a known rank:
    // "rad_binder_Good" gives "rad_binder" and "Good", while "binder" and "Rusty" are no ranks and
    // stay in the item. A rank is recognised in any case and returned as it was written.
    for (const Case& c : std::vector<Case>{{"ItemByKey_bandage", "bandage", ""},
                                           {"ItemByKey_rad_binder_Good", "rad_binder", "Good"},
                                           {"itembykey_rad_binder_eLiTe", "rad_binder", "eLiTe"},
                                           {"ItemByKey_rad_binder_decent", "rad_binder", "decent"},
                                           {"ItemByKey_rad_binder", "rad_binder", ""},
                                           {"ItemByKey_rad_", "rad_", ""},
                                           {"ItemByKey_water_Rusty", "water_Rusty", ""},
                                           {"Bonus_ItemByKey_water", "Bonus_ItemByKey_water", ""}}) {
        const auto clean = PromocodeEntry::GetCleanItemName(c.key);
        EXPECT_EQ(clean.ItemKey, c.item) << c.key;
        EXPECT_EQ(clean.ItemRank, c.rank) << c.key;
    }
}

TEST(PromocodeReplies, OnlyAnObjectOfTextsIsACode) {
    using Kind = PromocodeEntry::Reply::Kind;
    struct Case {
        std::string reply;
        Kind kind;
    };
    // Three replies mean that there is no such code: the empty one, "Error" and "null". Text that
    // is not JSON, an array, or an object with a nested object as a value is broken; plain values
    // such as the number 50 are accepted.
    for (const Case& c : std::vector<Case>{{"", Kind::none},
                                           {"Error", Kind::none},
                                           {"null", Kind::none},
                                           {"Could not establish connection", Kind::broken},
                                           {"[1, 2]", Kind::broken},
                                           {R"({"promoCode": {"x": 1}})", Kind::broken},
                                           {R"({"promoCode": "FEN", "reward": 50})", Kind::record}}) {
        EXPECT_EQ(PromocodeEntry::ReadReply(c.reply).kind, c.kind) << c.reply;
    }
    const auto read = PromocodeEntry::ReadReply(R"({"promoCode": "FEN", "reward": 50, "extra": true})");
    EXPECT_EQ(read.code.reward, "50") << "a number reads as its text";
    EXPECT_TRUE(read.raw.contains("extra")) << "the record is kept as the server sent it";
    EXPECT_EQ(PromocodeEntry::ParseReward("50"), 50);
    // The whole text must be a whole number: a letter O, a fraction or a leading space spoils it,
    // and 99999999999 is all digits but exceeds a 32-bit int.
    for (const char* bad : {"", "5O", "50.5", " 50", "99999999999"}) EXPECT_FALSE(PromocodeEntry::ParseReward(bad));
}

TEST(PromocodeReplies, TheUsedListKnowsATypedCodeAndTheServersSpelling) {
    // The second entry has no promoCode, so the search must pass over such records.
    const std::vector<nlohmann::json> used = {{{"promoCode", "FEN50"}}, {{"id", "7"}}};
    PromocodeEntry::PromoCode record;
    record.promoCode = "FEN50";
    // With no server record, only the typed text is compared with the list.
    EXPECT_TRUE(PromocodeEntry::IsUsed(used, "FEN50", nullptr));
    EXPECT_FALSE(PromocodeEntry::IsUsed(used, "fen50", nullptr)) << "case counts";
    // The typed "fen50" is not in the list, but the record's "FEN50" is, and either match is
    // enough. The next check shows that a record alone, with an empty list, is not.
    EXPECT_TRUE(PromocodeEntry::IsUsed(used, "fen50", &record)) << "the server found it under its own spelling";
    EXPECT_FALSE(PromocodeEntry::IsUsed({}, "FEN50", &record));
    // A code that the server sent as a number reads as its text, and once kept it counts as used.
    const auto numeric = PromocodeEntry::ReadReply(R"({"promoCode": 2027, "reward": "50"})");
    // The kept raw record still holds the number 2027, so the comparison has to turn it into text
    // before it can equal the typed "2027".
    EXPECT_TRUE(PromocodeEntry::IsUsed({numeric.raw}, "2027", &numeric.code));
    EXPECT_FALSE(PromocodeEntry::IsUsed({{{"promoCode", nullptr}}}, "", nullptr)) << "no code is no used code";
}

TEST(PromocodeRequests, ACodeThatWouldChangeThePathIsNeverSent) {
    // Escaping cannot help with "." and "..", since dots are left as they are in a URL and such
    // path segments are resolved away; an empty code would leave an empty segment. Three dots are
    // an ordinary name.
    for (const char* code : {"", ".", ".."}) EXPECT_FALSE(PromocodeEntry::CanBeSent(code)) << code;
    for (const char* code : {"...", "a", ".a"}) EXPECT_TRUE(PromocodeEntry::CanBeSent(code)) << code;
    // These are static and shared by every test in the process, hence the copies restored at the
    // end.
    const std::string base = Requests::BaseAddress, access = Requests::AccessCode;
    Requests::BaseAddress = "https://api.example.org/";
    Requests::AccessCode = "Code_of_twenty_two_ch_";
    // Each part is escaped on its own, so a slash inside a code becomes %2F while the separators
    // stay. Cyrillic letters are escaped byte by byte in UTF-8, two bytes each: the seven letters
    // give fourteen escapes. The access code comes last.
    EXPECT_EQ(Requests::Url("GetCertainPromocodeWithGameName", {"a/b c?%", "Грейфен"}),
              "https://api.example.org/GetCertainPromocodeWithGameName/a%2Fb%20c%3F%25/"
              "%D0%93%D1%80%D0%B5%D0%B9%D1%84%D0%B5%D0%BD/Code_of_twenty_two_ch_");
    // Letters, digits and the marks - _ . ~ need no escaping in a URL and must come through
    // unchanged.
    EXPECT_EQ(Requests::Url("RegPromoUse", {"F-1_.~"}),
              "https://api.example.org/RegPromoUse/F-1_.~/Code_of_twenty_two_ch_");
    Requests::BaseAddress = base;
    Requests::AccessCode = access;
}

TEST(PromocodeRequests, TheUsedListRoundTripsThroughTheSettings) {
    // The process id keeps test runs at the same time apart; the removal that follows clears what
    // an earlier process with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("greyfen-promo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The inner block destroys this store before the folder is opened again, so the second one
        // can know the list only from disk.
        engine::DataFolder data(folder);
        engine::SettingsStore settings(data);
        EXPECT_TRUE(PromocodeEntry::GetUsedPromocodesFromPrefs(settings).empty()) << "missing";
        settings.SetString(PromocodeEntry::kUsedKey, "not json");
        EXPECT_TRUE(PromocodeEntry::GetUsedPromocodesFromPrefs(settings).empty()) << "unreadable";
        // Overwrites the unreadable text, so a damaged value does not stop later codes from being
        // kept.
        PromocodeEntry::SaveUsedPromocodesToPrefs(settings, {{{"promoCode", "FEN50"}, {"reward", "50"}}});
        // The exact text is predictable because nlohmann::json sorts an object's keys and writes
        // without spaces by default.
        EXPECT_EQ(settings.GetString(PromocodeEntry::kUsedKey), R"([{"promoCode":"FEN50","reward":"50"}])");
        settings.Save();
    }
    engine::DataFolder data(folder);
    engine::SettingsStore settings(data);
    const auto used = PromocodeEntry::GetUsedPromocodesFromPrefs(settings);
    // An ASSERT, because used[0] below needs the entry to exist.
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["promoCode"], "FEN50");
    std::filesystem::remove_all(folder);
}

}  // namespace
