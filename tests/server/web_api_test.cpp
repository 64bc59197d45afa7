/*
 * Drives the promo code web API mostly without a network: a test adds records through Store(),
 * hands request paths to Answer() and judges the status and body that come back. Two helpers build
 * the look-up path and the record, and the fixture gives its tests a fresh folder with one
 * database file in it. That file is the state shared between a store, a WebApi and a room server,
 * so a test that passes it on closes one owner before opening the next. The last test sends the
 * same paths over HTTP to a running room server.
 */
#include "server/webapi/web_api.h"
#include "server/room_server.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using server::PromoRecord;
using server::PromoStore;
using server::WebApi;
using server::WebApiSettings;

// Settings left at {} accept this code, which is why most tests set none themselves.
const std::string kAccess{WebApiSettings::kDefaultAccessCode};

// Joins the parts as they are, so the caller percent-encodes the code first. A plain slash in it
// makes a part more: "A/B" gives five parts where a look-up has four.
std::string LookUp(const std::string& encodedCode, const std::string& game = "Greyfen",
                   const std::string& access = kAccess) {
    return "/GetCertainPromocodeWithGameName/" + encodedCode + "/" + game + "/" + access;
}

// With maximumUses at 0 the code has no limit and is answered as type "infinity"; Code("TWICE", 2)
// is used up after two registrations.
PromoRecord Code(std::string code, std::int64_t maximumUses = 0) {
    PromoRecord record;
    record.game = "Greyfen";
    record.promoCode = std::move(code);
    record.reward = "50";
    record.actionKey = "Neuro";
    record.maximumUses = maximumUses;
    return record;
}

class WebApiFile : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Ids come round again, so whatever an earlier process left under this name is removed first.
    WebApiFile() : folder_(std::filesystem::temp_directory_path() / ("greyfen-webapi-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~WebApiFile() override { std::filesystem::remove_all(folder_); }
    // The room server is given only the folder and must find this file in it, so the name has to
    // stay the one that the server opens.
    std::filesystem::path File() const { return folder_ / "promocodes.sqlite"; }

    std::filesystem::path folder_;
};

TEST_F(WebApiFile, AnswersTheRecordAsTextFieldsAndUnknownCodesAsNull) {
    WebApi api({}, File());
    ASSERT_TRUE(api.Store().Add(Code("FEN50")));
    EXPECT_FALSE(api.Store().Add(Code("FEN50"))) << "one code of a text per game";
    const server::WebAnswer found = api.Answer(LookUp("FEN50"));
    ASSERT_EQ(found.status, 200);
    const auto record = nlohmann::json::parse(found.body);
    EXPECT_EQ(record["promoCode"], "FEN50");
    // Numbers arrive as JSON strings: a bare 50 would not compare equal to "50".
    EXPECT_EQ(record["reward"], "50");
    EXPECT_EQ(record["type"], "infinity");
    EXPECT_EQ(record["dateFrom"], "2000-01-01");
    EXPECT_EQ(record["maximumUses"], "0");
    for (const auto& [path, why] : std::vector<std::pair<std::string, std::string>>{
             {LookUp("fen50"), "the text is matched exactly"},
             {LookUp("FEN50", "OtherGame"), "another game's codes are not seen"},
             {LookUp("NOPE"), "unknown"}}) {
        const server::WebAnswer answer = api.Answer(path);
        EXPECT_EQ(answer.status, 404) << why;
        // A look-up that finds nothing still has a body that parses as JSON, unlike the "Error" of
        // a failed registration.
        EXPECT_EQ(answer.body, "null") << why;
    }
}

TEST_F(WebApiFile, HostileCodesAreOnlyEverTextToMatch) {
    WebApi api({}, File());
    api.Store().Add(Code("FEN50"));
    // Each is sent percent-encoded as the client does; none may match another code or change the table.
    for (const std::string hostile :
         {"x' OR '1'='1", "'; DROP TABLE promocodes; --", "FEN50' --", "%", "\\", "FEN50\" OR \"\"=\"", "*"}) {
        std::string encoded;
        // Every byte is escaped, letters too: "x'" becomes "%78%27". The unsigned type matters for
        // bytes above 127, which as a negative char would be formatted with a minus sign.
        for (const unsigned char c : hostile) encoded += fmt::format("%{:02X}", c);
        EXPECT_EQ(api.Answer(LookUp(encoded)).status, 404) << hostile;
        EXPECT_EQ(api.Answer("/RegPromoUse/" + encoded + "/" + kAccess).status, 404) << hostile;
    }
    // The hostile text is a code like any other once an operator adds it.
    ASSERT_TRUE(api.Store().Add(Code("'; DROP TABLE promocodes; --")));
    // Here only the marks and spaces are escaped; it decodes to the same text as the fully escaped
    // form above.
    EXPECT_EQ(api.Answer(LookUp("%27%3B%20DROP%20TABLE%20promocodes%3B%20--")).status, 200);
    EXPECT_EQ(api.Answer(LookUp("FEN50")).status, 200) << "the table is still there";
}

TEST_F(WebApiFile, RefusesAWrongAccessCodeAndAPathOfAnotherForm) {
    WebApi api({}, File());
    api.Store().Add(Code("FEN50"));
    // This code has to exist, or the encoded slash below would give 404 and not show that it was
    // decoded within its part.
    api.Store().Add(Code("A/B"));
    struct Case {
        std::string target;
        int status;
        const char* why;
    };
    // An empty access code leaves a path that ends in a slash. Its last part is empty but still
    // counts as a part, so the answer is 403 and not the 400 of a wrong number of parts.
    for (const Case& c : std::vector<Case>{
             {LookUp("FEN50", "Greyfen", ""), 403, "no access code"},
             {LookUp("FEN50", "Greyfen", kAccess.substr(0, 21)), 403, "a prefix of it"},
             {LookUp("FEN50", "Greyfen", kAccess + "x"), 403, "longer"},
             {LookUp("FEN50", "Greyfen", "greyfen_web_api_2027_k"), 403, "another case"},
             {LookUp("FEN50", "Greyfen", kAccess) + "?x=1", 200, "a query is not part of the path"},
             {LookUp("A%2FB"), 200, "an encoded slash stays inside its part"},
             {LookUp("A/B"), 400, "a plain slash splits the parts first"},
             {LookUp("FEN%5"), 400, "a cut escape"},
             {LookUp("FEN%zz"), 400, "not hexadecimal"},
             {LookUp("FEN%00"), 400, "a NUL"},
             {"/GetCertainPromocodeWithGameName/FEN50/" + kAccess, 400, "the game left out"},
             {"/RegPromoUse/FEN50/Greyfen/" + kAccess, 400, "a part too many"},
             {"/%47etCertainPromocodeWithGameName/FEN50/Greyfen/" + kAccess, 200, "the word may be encoded too"},
             {"/SomethingElse/FEN50/" + kAccess, 404, "no such request"},
             {"", 400, "no path"}}) {
        const server::WebAnswer answer = api.Answer(c.target);
        EXPECT_EQ(answer.status, c.status) << c.why;
        if (c.status != 200) {
            // Even the 404 of an unknown request word carries "Error"; "null" is kept for a
            // well-formed look-up without a match.
            EXPECT_EQ(answer.body, "Error") << c.why;
        }
    }
}

TEST_F(WebApiFile, CountsUsesAcrossARestartAndAnswersAUsedUpCodeAsUnknown) {
    {
        // The inner scope destroys this WebApi before the next one opens the file, so the count of
        // 1 can only come from disk.
        WebApi api({}, File());
        api.Store().Add(Code("TWICE", 2));
        EXPECT_EQ(api.Answer("/RegPromoUse/TWICE/" + kAccess).body, "Success");
    }
    WebApi api({}, File());
    EXPECT_EQ(nlohmann::json::parse(api.Answer(LookUp("TWICE")).body)["uses"], "1") << "the count outlived the server";
    EXPECT_EQ(api.Answer("/RegPromoUse/TWICE/" + kAccess).body, "Success");
    // The second registration brought the uses to 2 of 2, and from then on the code is hidden from
    // look-ups and refuses registrations alike.
    EXPECT_EQ(api.Answer(LookUp("TWICE")).body, "null") << "used up";
    const server::WebAnswer past = api.Answer("/RegPromoUse/TWICE/" + kAccess);
    EXPECT_EQ(past.status, 404);
    EXPECT_EQ(past.body, "Error");
}

TEST_F(WebApiFile, OneGameIsServedAndItsLookUpsAndRegistrationsCountTheSameCodes) {
    WebApi api({.gameTag = "Fenwatch"}, File());
    PromoRecord theirs = Code("SHARED", 1);
    theirs.game = "Fenwatch";
    api.Store().Add(theirs);
    api.Store().Add(Code("SHARED", 1));  // the same text under another game's tag
    const server::WebAnswer other = api.Answer(LookUp("SHARED", "Greyfen"));
    EXPECT_EQ(other.status, 404) << "a tag that this server does not serve";
    EXPECT_EQ(other.body, "null");
    ASSERT_EQ(api.Answer(LookUp("SHARED", "Fenwatch")).status, 200);
    // A registration path names no game, so the gameTag setting decides which of the two SHARED
    // codes is counted.
    EXPECT_EQ(api.Answer("/RegPromoUse/SHARED/" + kAccess).body, "Success");
    EXPECT_EQ(api.Answer(LookUp("SHARED", "Fenwatch")).body, "null") << "the use counted against the code looked up";
    // Find passes over used-up codes. With a limit of 1, a use counted against the wrong game
    // would make this one vanish.
    EXPECT_TRUE(api.Store().Find("Greyfen", "SHARED")) << "the other game's code is untouched";
}

TEST_F(WebApiFile, AFileThatIsNoDatabaseIsRefused) {
    { std::ofstream(File()) << "this is not a database, only text that fills more than a header would"; }
    // The constructor itself must throw, so that a bad file shows at the start and not at the
    // first request.
    EXPECT_THROW(WebApi({}, File()), std::runtime_error);
}

TEST(WebApiSecret, AccessCodesAreTwentyTwoLettersDigitsAndUnderscores) {
    EXPECT_TRUE(WebApiSettings::IsAccessCode(kAccess));
    EXPECT_FALSE(WebApiSettings::IsAccessCode(kAccess.substr(1)));
    // This has the full 22 characters, so the slash alone rules it out; in a path it would also
    // split the code in two.
    EXPECT_FALSE(WebApiSettings::IsAccessCode("Greyfen_web_api_2027/k"));
    EXPECT_TRUE(WebApi::SameSecret(kAccess, kAccess));
    // Equal but empty texts do not match, so an access code left empty in the settings cannot be
    // met by an empty part in the path.
    EXPECT_FALSE(WebApi::SameSecret("", ""));
    // A doubled code catches a comparison that stops at the shorter length or starts the secret
    // over.
    EXPECT_FALSE(WebApi::SameSecret(kAccess + kAccess, kAccess));
}

TEST(WebApiSecret, TheWelcomeCodeIsOfferedOnlyWhenAsked) {
    // An empty path stands for no file; the API still answers, with no codes added.
    WebApi plain({}, {});
    EXPECT_EQ(plain.Answer(LookUp("WELCOME")).status, 404);
    // WELCOME is found without any Add: the setting alone brings it in.
    WebApi welcoming({.welcomeCode = true}, {});
    const auto record = nlohmann::json::parse(welcoming.Answer(LookUp("WELCOME")).body);
    EXPECT_EQ(record["actionKey"], "Neuro");
    EXPECT_EQ(record["type"], "infinity");
}

TEST_F(WebApiFile, TheRoomServersWebFrontAnswersTheRequestsFromItsDataFolder) {
    {
        // The store is closed at the end of this scope, before the server opens the same file.
        PromoStore store(File());
        store.Add(Code("FEN50", 1));
    }
    server::RoomServerOptions options;
    // Port 0 lets the system pick a free port; the one really taken is read from started.ports
    // below.
    options.port = 0;
    options.httpPort = 0;
    options.dataDir = folder_;
    server::RoomServer room(options);
    const server::StartResult started = room.StartInBackground();
    ASSERT_TRUE(started) << started.error;
    httplib::Client client("127.0.0.1", started.ports.http);
    const auto found = client.Get(LookUp("FEN50"));
    // The result is empty when no HTTP answer came at all, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 200);
    EXPECT_EQ(nlohmann::json::parse(found->body)["promoCode"], "FEN50");
    const auto counted = client.Get("/RegPromoUse/FEN50/" + kAccess);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->body, "Success");
    const auto wrong = client.Get(LookUp("FEN50", "Greyfen", "x"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    // Paths near the longest that the front takes are answered, inside the web API and beside it.
    const std::string longPart(8000, 'A');
    // The first path is well formed with an unknown code, hence 404. The next two have a wrong
    // number of parts, hence 400, and the last names no request of the web API.
    for (const auto& [path, status] :
         std::vector<std::pair<std::string, int>>{{LookUp(longPart), 404},
                                                  {"/RegPromoUse/" + longPart, 400},
                                                  {"/RegPromoUse/" + std::string(4000, '/'), 400},
                                                  {"/" + longPart, 404}}) {
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer) << path.size();
        EXPECT_EQ(answer->status, status) << path.substr(0, 40);
    }
    // The server must have ended before the file is opened again to read what it stored.
    room.Stop();
    room.Join();
    PromoStore store(File());
    // The limit was 1 and one registration succeeded, so Find no longer returns the code.
    EXPECT_FALSE(store.Find("Greyfen", "FEN50")) << "its one use was counted in the file";
}

}  // namespace
