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
#include <vector>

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

/// What peers send to the room server's and the chat server's rules, without sockets: the bytes are frames,
/// each an action byte (its low two bits the peer, of four; the next two what happens), a byte of
/// argument and, for a message, two bytes of length (low byte first) and the message. Every message that
/// either server sends back must decode as its protocol says.
enum class ServerAction : std::uint8_t { roomMessage = 0, chatMessage = 1, reconnect = 2, wait = 3 };
std::string CheckServerSession(std::span<const std::uint8_t> bytes);
/// Adds one frame of a session (a message's channel, or the tenths of a second waited, as `argument`).
void AddServerFrame(std::vector<std::uint8_t>& session, int peer, ServerAction action, std::uint8_t argument = 0,
                    std::span<const std::uint8_t> message = {});

}  // namespace testing_support
