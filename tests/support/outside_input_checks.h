#pragma once

// What the fuzz targets and their corpus tests ask of bytes that come from outside the game: a mutated
// file, packet or web reply is refused or read, never a crash, a hang or undefined behaviour (those are the
// sanitizers' and the fuzzer's to report). Each check answers what else went wrong, or nothing. (What peers
// send is checked by support/decode_check.h.)

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace testing_support {

/// The bytes as every file that the game reads from the save folder (each character file and backup, the
/// common file, the workbenches' and stands' files, the faction relations), loaded the way the game loads them
/// into a fresh state, in an emptied data folder at `root`. A character that loads must also survive its own
/// save: its enciphered text reads back as the same record.
std::string CheckSaveFiles(std::span<const std::uint8_t> bytes, const std::filesystem::path& root);

/// The bytes as the settings file, and as the configuration file, read as the game reads them (every key the
/// game reads, in each kind, and the lists kept in settings), in an emptied data folder at `root`.
std::string CheckSettingsFiles(std::span<const std::uint8_t> bytes, const std::filesystem::path& root);

/// The bytes as the web API's reply to a promo code's look-up, read as the promo field reads it and judged.
std::string CheckPromoReply(std::span<const std::uint8_t> bytes);

/// The bytes as the raw request target of a web API request, answered from a store that holds a few codes.
std::string CheckWebApiRequest(std::span<const std::uint8_t> bytes);

/// The bytes as all that a web server sends back to the HTTP client's GET (status line, headers and body),
/// from a server on loopback that then closes the connection.
std::string CheckHttpReply(std::span<const std::uint8_t> bytes);

}  // namespace testing_support
