#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <array>
#include <string>

namespace greyfen {

/// The three friend names of the current character, kept in its record's friend list; an empty name marks a
/// free slot.
class FriendsSave final : public engine::Component {
public:
    static void Describe(engine::Schema<FriendsSave>&) {}

    static constexpr int kSlots = 3;
    std::array<std::string, kSlots> Friends;

    /// Takes the record's friend list, when it has one (missing names stay free, extra ones are ignored).
    void LoadFriends();
    /// Stores the names as the record's friend list and writes the character's file.
    void SaveFriends();
};

}  // namespace greyfen
