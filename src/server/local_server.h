#pragma once

#include "engine/net/room_client.h"
#include "server/webapi/web_api.h"

#include <cstdint>
#include <optional>

namespace server {

/// A room server for this machine: when nothing listens on the UDP port of 127.0.0.1 yet, starts one inside
/// this process there (its HTTP side on the default port, or any free one when that is taken), which runs
/// until the process ends; when something does (another copy of the game, a server), starts nothing. Either
/// way answers 127.0.0.1 and the port; nothing when the port can be neither bound nor found taken.
std::optional<engine::ServerAddress> EnsureLocalServer(std::uint16_t port);

/// The access code and game tag of the web API of the servers that EnsureLocalServer starts from now on; they
/// keep their promo codes in memory and offer the welcome code.
void SetLocalWebApi(WebApiSettings settings);

/// Stops the servers that EnsureLocalServer started in this process (a later call starts one again). A program
/// that may have started one calls this before it returns from main: their HTTP side answers on threads of its
/// own, which would otherwise still read the HTTP library's data while the process's statics are destroyed.
void StopLocalServers();

}  // namespace server
