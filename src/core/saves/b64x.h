#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

/// The save cipher: the UTF-8 bytes of a text XORed with those of a key (the key wrapping round), written as
/// standard Base64 with "=" padding. It keeps a save from being edited by hand; it is no protection of a
/// secret.
class B64X final {
public:
    B64X() = delete;

    /// An empty text gives an empty text; an empty key with a text throws std::invalid_argument.
    static std::string Encrypt(std::string_view text, std::string_view key);
    /// Throws std::invalid_argument when the text is not Base64.
    static std::string Decrypt(std::string_view text, std::string_view key);
    /// Pads on the right with "=" to a length that is a multiple of 4.
    static std::string AddBase64Padding(std::string_view text);

    /// The same cipher with a key drawn once a run; nothing stored uses it.
    static std::string Encode(std::string_view text);
    static std::string Decode(std::string_view text);

    /// Standard Base64 of bytes, and back (throws std::invalid_argument on a text that is not Base64).
    static std::string ToBase64(std::string_view bytes);
    static std::string FromBase64(std::string_view text);

private:
    static const std::string& Key();
};

}  // namespace greyfen
