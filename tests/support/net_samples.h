/*
 * Builds one fixed vector of protocol messages as test data, holding no state between calls. The
 * nested values are made first and then placed in the messages, most of them in two: the
 * properties and options go into both a request and the joined reply, the crate into its own
 * message and the announcement that wraps it, and the arguments and entries into the sent and the
 * received form. A change to one of these therefore alters several samples at once.
 */
#pragma once

#include "engine/net/protocol.h"

#include <vector>

namespace testing_support {

/// One message of every kind, in the order of protocol::Message, each field set to something other than
/// its default so that a field lost or read into the wrong place shows.
inline std::vector<engine::protocol::Message> SampleMessages() {
    using namespace engine;
    using namespace engine::protocol;
    const NetDict properties{{"colour", "teal"}, {"level", 3}, {"spawn", glm::vec2{4.5f, -2}}};
    RoomOptions options;
    options.maxPlayers = 4;
    // Negative, so that a codec that dropped the sign would give back another number.
    options.playerTtl = -1;
    options.emptyRoomTtl = 30;
    options.cleanupCacheOnLeave = false;
    options.isVisible = false;
    options.isOpen = false;
    options.publishPropertiesToAll = false;
    // The seed is 2^40 = 1099511627776, which does not fit in 32 bits. The one is widened before
    // the shift, because shifting a 32-bit int by 40 is undefined.
    options.customProperties = {{"mode", "coop"}, {"seed", std::int64_t{1} << 40}};
    const PlayerState host{1, "user-1", "Wren", {{"ready", true}}, false};
    // The accented letter takes two bytes in UTF-8, so this name has five characters but six
    // bytes, and a length counted in characters would cut it short.
    const PlayerState guest{3, "user-3", "Édith", {}, true};
    // 12.5, -7.25 and 90.5 are exact in binary floating point, so they can be compared for
    // equality without a tolerance.
    const protocol::Instantiate crate{30001, "crate", {12.5f, -7.25f}, 90.5, 2, {7, "loot", NetBytes{1, 2, 3}}, true};
    // Covers null and both ends of a byte's range, and nests an array in an array and a dictionary
    // in a dictionary, so that a decoder has to recurse.
    const NetArray arguments{nullptr,
                             false,
                             -12,
                             0.125,
                             "hello",
                             NetBytes{0, 255},
                             glm::vec2{1, 2},
                             NetArray{1, NetArray{2}},
                             NetDict{{"a", 1}, {"b", NetDict{{"c", "d"}}}}};
    // The second entry's inner array is empty, which covers a length of zero between filled
    // values.
    const NetArray entries{NetArray{10001, NetArray{glm::vec2{3, 4}, 45.0, true}}, NetArray{20002, NetArray{}}};
    return {
        Hello{kVersion, "104", "user-7", "Wren"},
        Ping{12.75},
        CreateRoom{"cellar", options, properties},
        JoinRoom{"cellar", true, {{"hat", "red"}}},
        JoinRandomRoom{4, {{"mode", "coop"}}, {{"hat", "blue"}}, true, "cellar", options},
        LeaveRoom{true},
        SetProperties{2, {{"gone", nullptr}, {"score", 10}}},
        crate,
        Destroy{10007},
        TransferOwnership{10007, 3},
        Call{10007, "Hit", CallTarget::othersBuffered, arguments, true, 3, 5},
        Stream{entries},
        Welcome{"user-7", 1234.5},
        Refused{2, "this server speaks version 1"},
        Kicked{DisconnectCause::disconnectByOperationLimit, "too many messages"},
        Pong{12.75, 1240.25},
        OperationFailed{KindOf<CreateRoom>(), code::gameIdAlreadyExists, "a room of that name exists"},
        Joined{"cellar", options, properties, {host, guest}, 3, 1, true, 30004, 4},
        ReplayDone{},
        Left{},
        PlayerJoined{guest, true, 5},
        PlayerLeft{3, true, 6},
        MasterChanged{3, 7},
        PropertiesChanged{3, {{"score", 11}}, 1},
        Instantiated{3, crate, 0, true},
        Destroyed{30001},
        OwnershipChanged{30001, 1, 8},
        Called{1, 10007, "Hit", arguments, true, sender_role::master | sender_role::owner},
        Streamed{3, entries},
    };
}

}  // namespace testing_support
