/*
 * Turns text into keyed Base64 and back. Encrypt XORs the bytes with the key and then encodes
 * them; Decrypt undoes the two steps in reverse order. Encode and Decode run the same pair with a
 * key held for the life of the process. Malformed Base64 and an empty key for a non-empty text are
 * reported by std::invalid_argument, so callers have to catch.
 */
#include "core/saves/b64x.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace greyfen {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet map to -1, which FromBase64 takes as a refusal. "=" is one of them,
// so it must be handled before the lookup.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

// Byte i meets key byte i modulo the key length, so a second pass with the same key restores the
// input. An empty key is refused because the outer loop would then advance by 0 and never end.
std::string Xor(std::string bytes, std::string_view key) {
    if (bytes.empty()) return bytes;
    if (key.empty()) throw std::invalid_argument("the cipher key is empty");
    const std::size_t length = key.size();
    for (std::size_t start = 0; start < bytes.size(); start += length) {
        const std::size_t run = std::min(length, bytes.size() - start);
        for (std::size_t j = 0; j < run; ++j) bytes[start + j] = static_cast<char>(bytes[start + j] ^ key[j]);
    }
    return bytes;
}

}  // namespace

std::string B64X::ToBase64(std::string_view bytes) {
    // Rounds up to whole groups and fills with "=" beforehand, so the tail step writes just the
    // characters it has. Four bytes give (4 + 2) / 3 * 4 = 8 characters, the last two of which
    // stay "=".
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* to = out.data();
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3, to += 4) {
        const std::uint32_t n = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        to[0] = kAlphabet[(n >> 18) & 63];
        to[1] = kAlphabet[(n >> 12) & 63];
        to[2] = kAlphabet[(n >> 6) & 63];
        to[3] = kAlphabet[n & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = in[i] << 16;
        if (rest == 2) n |= in[i + 1] << 8;
        to[0] = kAlphabet[(n >> 18) & 63];
        to[1] = kAlphabet[(n >> 12) & 63];
        if (rest == 2) to[2] = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

std::string B64X::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw std::invalid_argument("Base64 text of a length that is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t n = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int value = 0;
            if (c == '=') {
                // Padding only in the last group, as its last one or two characters.
                if (i + 4 != text.size() || k < 2) throw std::invalid_argument("misplaced Base64 padding");
                ++padding;
            } else {
                if (padding > 0) throw std::invalid_argument("misplaced Base64 padding");
                // The cast keeps bytes above 127 from becoming a negative index where char is
                // signed.
                value = kDecode[static_cast<unsigned char>(c)];
                if (value < 0) throw std::invalid_argument("not a Base64 character");
            }
            // Padding adds six zero bits, so the shifts below fit a padded group too.
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>((n >> 16) & 0xff);
        // Each "=" takes one byte off the group: "QQ==" gives n = 0x410000 and yields the single
        // byte 0x41, "A".
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xff);
        if (padding < 1) out += static_cast<char>(n & 0xff);
    }
    return out;
}

std::string B64X::Encrypt(std::string_view text, std::string_view key) {
    if (text.empty()) return {};
    return ToBase64(Xor(std::string(text), key));  // already padded: AddBase64Padding would add nothing
}

// The key is not checked against the text: a different one gives other bytes of the same length
// without an error.
std::string B64X::Decrypt(std::string_view text, std::string_view key) { return Xor(FromBase64(text), key); }

std::string B64X::AddBase64Padding(std::string_view text) {
    std::string padded(text);
    while (padded.size() % 4 != 0) padded += '=';
    return padded;
}

// The key is made on the first call and then kept, so Decode reads back what Encode wrote in the
// same run.
const std::string& B64X::Key() {
    // Sixteen random bytes a run, as a fresh identifier has.
    static const std::string key = [] {
        std::random_device device;
        std::string bytes(16, '\0');
        for (char& byte : bytes) byte = static_cast<char>(device() & 0xff);
        return bytes;
    }();
    return key;
}

std::string B64X::Encode(std::string_view text) { return Encrypt(text, Key()); }
std::string B64X::Decode(std::string_view text) { return Decrypt(text, Key()); }

}  // namespace greyfen
