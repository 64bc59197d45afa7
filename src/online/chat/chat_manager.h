#pragma once

#include "core/text/pars_string.h"
#include "engine/net/chat_client.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class TextField;
class UiText;
}  // namespace engine

namespace greyfen {

class ChatLog;
class FriendBlock;
class FriendsSave;

/// The chat of the game scene: the player's channel (the sector, or the room once in one), private lines,
/// three friends who see each other's status string every 3 s, friend requests and the team leader's
/// invitation into the room, all over the chat service. Whatever comes from other players shows as they
/// typed it. Without a chat service, or while unconnected, its operations do nothing harmful.
class ChatManager final : public engine::Component, public engine::ChatClientListener {
public:
    static void Describe(engine::Schema<ChatManager>& schema);

    enum StatusEnum {
        Looting = 0,
        Resting = 1,
        Fighting = 2,
        Crafting = 3,
        Trading = 4,
        Wounded = 5,
        Search = 6,
        Scans = 7,
        Teamleader = 8,
        Squad = 9,
        Alone = 10,
        InBar = 11,
    };

    /// The chat of the game scene, or nullptr.
    static ChatManager* Singleton();

    static constexpr std::string_view kStatusTag = "/infsts";
    static constexpr std::string_view kFriendRequest = "%invtFr";
    static constexpr std::string_view kFriendConfirm = "%confrFr";
    static constexpr std::string_view kGroupInvite = "%initGr%";
    /// Chat-service statuses: just connected (channel as message), connection lost, the regular status.
    static constexpr int kStatusConnected = 3;
    static constexpr int kStatusLost = 4;
    static constexpr int kStatusRegular = 5;
    /// Seconds between two status strings, and from a connection to the opening of the channel.
    static constexpr double kStatusInterval = 3;
    static constexpr double kOpenDelay = 3;

    int status = Looting;
    std::string userID;
    std::string nameChannel;
    std::string playerPortret;
    std::string userName;
    std::string team;
    std::vector<std::string> lg;
    int maxLines = 20;
    std::string versionNumber = "104";
    std::vector<std::string> FriendsList;

    engine::Ref<FriendsSave> friendsSave;
    std::vector<engine::Ref<FriendBlock>> friendBlocks;
    engine::Ref<engine::UiText> chatText;
    engine::Ref<engine::UiText> privateText;
    engine::Ref<engine::UiText> textStatus;
    engine::Ref<engine::UiText> numFriendOnlineText;
    engine::Ref<engine::TextField> textMessage;
    engine::Ref<engine::TextField> textPrivateMessage;
    engine::Ref<engine::TextField> userNamePrivate;
    engine::Ref<engine::SceneObject> chatMenu;
    /// The chat tab: usable while the chat is connected.
    engine::Ref<engine::Button> chatButton;
    engine::Ref<engine::SceneObject> chatLog;

    void StartChat();
    /// A new client, connected as the current character; the channel opens 3 s later.
    void ConnectToChat();
    void OpenChat();
    /// Leaves the channel, telling the friends.
    void OutChat();
    void ChangedStatus(int number);
    /// Moves to another channel: leaves the old one and, when connected, enters the new one at once.
    void ChangeChannel(const std::string& channel);
    void SendPublic();
    void SendPrivate();
    void InviteNewFriend(const std::string& name);
    /// Sends the team leader's invitation into the room to `to`; only a team leader sends one.
    void SendInviteGroup(const std::string& to);
    void SendInviteGroup();
    void AbandonShip(const std::string& name);
    bool CheckFriend(std::string_view name) const;
    int FindEmptySlot() const;
    void AddFriendsBlocks();
    void AddLineToText(const std::string& line);
    std::string InfoStatus() const;
    /// What the status string holds in place of an empty location, name or portrait: the values a friend's slot
    /// starts with, and a portrait name that is no head (the slot shows the empty portrait).
    static constexpr std::string_view kNoLocation = "None";
    static constexpr std::string_view kNoName = "?";
    static constexpr std::string_view kNoPortrait = "none";
    /// The status string of these values, as friends read it; always all seven fields.
    static std::string StatusString(std::string_view location, std::string_view name, int level, int status,
                                    std::string_view portrait);
    /// The channel of a location key outside a room: the key without "_".
    static std::string ChannelOf(std::string_view locationKey);
    /// Whether the player sent a friend request to that name that is still unanswered.
    bool Requested(std::string_view name) const;
    /// Notes a friend request sent from a slot, so that only its addressee's confirmation is taken.
    void NoteRequest(const std::string& name);

    /// The lines of the public view, oldest first.
    const std::deque<std::string>& Lines() const { return lines_; }
    engine::ChatClient* Client() const { return client_.get(); }
    /// Whether the periodic status string is being sent.
    bool StatusRoutineRunning() const;

    // What the chat service reports.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnPrivateMessage(const std::string& sender, const std::string& target, const std::string& message) override;
    void OnSubscribed(const std::vector<std::string>& channels) override;
    void OnUserSubscribed(const std::string& channel, const std::string& user) override;
    void OnUserUnsubscribed(const std::string& channel, const std::string& user) override;
    void OnStatusUpdate(const std::string& user, int status, bool hasMessage, const std::string& message) override;

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine OpenLater();
    engine::Routine StatusRoutine();
    void PublishStatus();
    /// The friend request, its confirmation and the group invitation; false for an ordinary text.
    bool HandleCode(const std::string& sender, const std::string& target, const std::string& message);
    /// Accepts a friend request from `from` (the confirmation of its popup).
    void AddInviteFriendsBlocks(const std::string& from);
    /// Joins the room of an invitation (the confirmation of its popup).
    void AcceptInviteGroup(const std::string& room);
    void ShowChatText(const std::string& text);
    void AppendChatText(const std::string& text);
    void AppendPrivateText(const std::string& text);
    /// A line for the log over the play field; held while that log is not shown yet.
    void ToChatLog(const std::string& line);
    void ShowHeldLogLines();
    void Listen(bool on);
    void OnPause();
    void OnResume();
    void OnStatusOrder(int number);
    void Leave();

    std::unique_ptr<engine::ChatClient> client_;
    /// A replaced client, kept until the next frame: it may be the one that is reporting.
    std::unique_ptr<engine::ChatClient> retired_;
    std::deque<std::string> lines_;
    std::vector<std::string> requested_;
    std::string chatTextShown_;
    /// The private lines shown, oldest first, each with its line break in front.
    std::deque<std::string> privateLines_;
    /// Lines for the chat log written before it was shown, the last `maxLines` of them.
    std::deque<std::string> heldLogLines_;
    engine::RoutineHandle statusRoutine_;
    bool started_ = false;
    ParsString parser_;
    static inline engine::Ref<ChatManager> singleton_;
};

}  // namespace greyfen
