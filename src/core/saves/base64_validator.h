#pragma once

#include <string_view>

namespace greyfen {

/// Tells an enciphered save text from plain JSON.
class Base64Validator final {
public:
    Base64Validator() = delete;

    static constexpr std::string_view Base64Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    /// True for a text of Base64 letters whose length is a multiple of 4 with at most two "=" at its end.
    /// Each refusal but that of an empty text writes why to the developer log.
    static bool IsValidBase64(std::string_view text);
};

}  // namespace greyfen
