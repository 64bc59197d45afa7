/*
 * Checks that an address has a web scheme and a host part and hands it to the replaceable opener
 * or, without one, to SDL.
 */
#include "engine/services/web_page.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://"))
        rest = address.substr(8);
    else if (address.starts_with("http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Without the cast, bytes of non-ASCII characters would be negative where char is signed and
    // count as blanks.
    return std::none_of(rest.begin(), rest.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

bool OpenWebPage(std::string_view address) {
    if (!IsWebAddress(address)) return false;
    const std::string text(address);
    if (const auto& opener = Opener()) return opener(text);
    return SDL_OpenURL(text.c_str()) == 0;
}

void SetWebPageOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace engine
