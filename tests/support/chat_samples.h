#pragma once

#include "engine/net/chat_protocol.h"

#include <vector>

namespace testing_support {

/// One message of every kind of the chat protocol, filled as a game and a server fill them: the seeds of
/// the chat decoder's fuzz corpus.
inline std::vector<engine::chat_protocol::Message> SampleChatMessages() {
    using namespace engine::chat_protocol;
    return {Hello{kVersion, "greyfen-chat", "0.1.0", "Vera", "3f2c9a71d0e84b56"},
            Subscribe{{"Sector13", "Bar"}, 16},
            Unsubscribe{{"Sector13"}},
            Publish{"Sector13", "Anyone near the Reed Flats fire?"},
            SendPrivate{"Harrow", "Meet me at the hatch"},
            SetStatus{2, "Vera|Stalker|12|Sector13|head_03|Looting"},
            SetFriends{{"Harrow", "Cask", "Wren"}},
            Welcome{"Vera"},
            Refused{kVersion, "this name is taken on another device"},
            Subscribed{{"Sector13", "Bar"}},
            Unsubscribed{{"Bar"}},
            Messages{"Sector13", {"Harrow", "Vera"}, {"Rats by the pump", "On my way"}},
            PrivateMessage{"Harrow", "Vera", "Meet me at the hatch"},
            UserSubscribed{"Sector13", "Cask"},
            UserUnsubscribed{"Sector13", "Cask"},
            StatusUpdate{"Harrow", 2, true, "Harrow|Hunter|9|Sector13|head_01|In camp"}};
}

}  // namespace testing_support
