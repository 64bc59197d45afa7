#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Whether an address is one of a web page: "http://" or "https://" followed by a host, with no blanks or
/// control characters.
bool IsWebAddress(std::string_view address);

/// Asks the platform to show a web page. Anything that is not a web address opens nothing; the answer is
/// whether the platform took the request.
bool OpenWebPage(std::string_view address);

/// Replaces what OpenWebPage hands the address to (tests); an empty function restores the platform.
void SetWebPageOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine
