#pragma once

#include "server/webapi/promo_store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// What the web API needs to know: the access code that every request ends with, and the game whose codes a
/// registration counts.
struct WebApiSettings {
    /// The built-in access code, shared by the game and the server unless both are given another.
    static constexpr std::string_view kDefaultAccessCode = "Greyfen_web_api_2027_k";
    static constexpr std::string_view kDefaultGameTag = "Greyfen";

    std::string accessCode{kDefaultAccessCode};
    std::string gameTag{kDefaultGameTag};
    /// Whether a text may be an access code: 22 letters, digits and underscores.
    static bool IsAccessCode(std::string_view code);

    /// Offers the welcome code (kWelcomeCode) when the store does not hold it yet: the server inside the game.
    bool welcomeCode = false;
};

/// The welcome code of the server inside the game: 100 Ⓝ, once a device, at any date.
inline constexpr std::string_view kWelcomeCode = "WELCOME";

/// One answer of the web API.
struct WebAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

/// The web API's two requests, on the raw request target (path and query as they came):
/// GET /GetCertainPromocodeWithGameName/CODE/GAME/ACCESS answers the code's record as JSON, or null (status
/// 404) for a code that is unknown or used up; GET /RegPromoUse/CODE/ACCESS counts a use of the code of the
/// server's game and answers "Success", or "Error" (404). Each part is percent-encoded on its own; the path is
/// split at its slashes before any part is decoded. A wrong access code answers 403, a path of another form
/// 400, and a store that fails 500, all with "Error". Safe from several threads.
class WebApi {
public:
    WebApi(WebApiSettings settings, const std::filesystem::path& storeFile);

    WebAnswer Answer(std::string_view target);
    PromoStore& Store() { return store_; }

    /// The path's segments, each percent-decoded, after the leading "/"; nothing when a "%" is not followed by
    /// two hexadecimal digits or a part decodes to a NUL.
    static std::optional<std::vector<std::string>> SplitPath(std::string_view target);
    /// Whether two texts are equal, in a time that depends on the expected one's length only.
    static bool SameSecret(std::string_view given, std::string_view expected);
    /// The record as the client reads it: a JSON object of texts.
    static std::string RecordJson(const PromoRecord& record);

private:
    WebApiSettings settings_;
    PromoStore store_;
};

}  // namespace server
