/*
 * Turns a raw request target into an answer from the promo store. Answer splits and decodes the
 * path, picks the request by its first part, then checks the number of parts and the access code
 * before it touches the store. Store failures are logged and become status 500 instead of leaving
 * Answer as exceptions. The settings stay unchanged after construction, and the store does its own
 * locking.
 */
#include "server/webapi/web_api.h"

#include "engine/services/log.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one path part; a plus sign stays a plus sign.
std::optional<std::string> Decode(std::string_view part) {
    std::string decoded;
    decoded.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] != '%') {
            decoded += part[i];
            continue;
        }
        // Two digits must follow: in "%4" the index 0 + 2 reaches the size 2 and the part is
        // refused, while "%41" has size 3 and gives "A".
        if (i + 2 >= part.size()) return std::nullopt;
        const int high = HexValue(part[i + 1]);
        const int low = HexValue(part[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const char c = static_cast<char>(high * 16 + low);
        if (c == '\0') return std::nullopt;
        decoded += c;
        i += 2;
    }
    return decoded;
}

WebAnswer Error(int status) { return {status, "Error", "text/plain"}; }

}  // namespace

// These characters stand in a URL path as they are, so such a code needs no percent-encoding.
bool WebApiSettings::IsAccessCode(std::string_view code) {
    if (code.size() != 22) return false;
    for (const char c : code)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

WebApi::WebApi(WebApiSettings settings, const std::filesystem::path& storeFile)
    : settings_(std::move(settings)), store_(storeFile) {
    // Add leaves a stored welcome code as it is, so its use count survives a restart with the same
    // file. maximumUses stays 0, which means no limit.
    if (settings_.welcomeCode) {
        PromoRecord welcome;
        welcome.game = settings_.gameTag;
        welcome.promoCode = std::string(kWelcomeCode);
        welcome.reward = "100";
        welcome.type = "infinity";
        welcome.actionKey = "Neuro";
        store_.Add(welcome);
    }
}

std::optional<std::vector<std::string>> WebApi::SplitPath(std::string_view target) {
    // The query goes first, so a slash inside it makes no part.
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') return std::nullopt;
    target.remove_prefix(1);
    std::vector<std::string> parts;
    while (true) {
        // Splitting before decoding keeps "%2F" inside its part as a slash. Empty parts are kept:
        // "/" gives one empty part, and a trailing slash adds one, which changes the count that
        // Answer checks.
        const auto slash = target.find('/');
        auto decoded = Decode(target.substr(0, slash));
        if (!decoded) return std::nullopt;
        parts.push_back(std::move(*decoded));
        if (slash == std::string_view::npos) break;
        target.remove_prefix(slash + 1);
    }
    return parts;
}

bool WebApi::SameSecret(std::string_view given, std::string_view expected) {
    // Differences are gathered rather than returned at once, so the loop runs over the whole
    // expected text. A given text that is longer but begins with the expected one is caught by
    // this length flag alone.
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Past the end of the given text the complement stands in, which differs from the expected
        // character in every bit.
        const char other = i < given.size() ? given[i] : static_cast<char>(~expected[i]);
        difference |= static_cast<unsigned char>(other ^ expected[i]);
    }
    // An empty expected code matches nothing, not even an empty given one.
    return difference == 0 && !expected.empty();
}

std::string WebApi::RecordJson(const PromoRecord& record) {
    // The numbers go out as text too: 3 uses are written as "3" in quotes.
    const nlohmann::json json = {
        {"id", std::to_string(record.id)},
        {"promoCode", record.promoCode},
        {"reward", record.reward},
        {"type", record.type},
        {"dateFrom", record.dateFrom},
        {"dateTo", record.dateTo},
        {"period", record.period},
        {"actionKey", record.actionKey},
        {"uses", std::to_string(record.uses)},
        {"maximumUses", std::to_string(record.maximumUses)},
    };
    // Text that is not UTF-8 (an operator's typing) is replaced rather than failing the answer.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

WebAnswer WebApi::Answer(std::string_view target) {
    const auto parts = SplitPath(target);
    if (!parts || parts->empty()) return Error(400);
    const std::string& word = parts->front();
    // The counts include the request word itself: word, code, game and access code make 4; word,
    // code and access code make 3. Zero marks an unknown word.
    const std::size_t wanted = word == "GetCertainPromocodeWithGameName" ? 4 : word == "RegPromoUse" ? 3 : 0;
    if (wanted == 0) return Error(404);
    if (parts->size() != wanted) return Error(400);
    if (!SameSecret(parts->back(), settings_.accessCode)) {
        engine::Log::Warning("web API: a {} request with a wrong access code", word);
        return Error(403);
    }
    try {
        if (wanted == 4) {
            // One game's codes: a look-up under another tag would count its uses under this one.
            if ((*parts)[2] != settings_.gameTag) {
                engine::Log::Warning("web API: a look-up under a game tag that this server does not serve");
                return {404, "null", "application/json"};
            }
            const auto record = store_.Find(settings_.gameTag, (*parts)[1]);
            if (!record) return {404, "null", "application/json"};
            return {200, RecordJson(*record), "application/json"};
        }
        // This request names no game, so the use is counted under the server's own tag. An unknown
        // code and a used-up one get the same answer.
        if (!store_.RegisterUse(settings_.gameTag, (*parts)[1])) return Error(404);
        return {200, "Success", "text/plain"};
    } catch (const std::exception& failure) {
        engine::Log::Error("web API: {}", failure.what());
        return Error(500);
    }
}

}  // namespace server
