#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class TextField;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class FriendsSave;

/// One of the three friend slots of the chat window: a free slot asks for a name (a request to that player,
/// or a plain add), a taken one shows the friend's name, level, location, status and head as their status
/// string tells, and offers a private message, the removal and, to a team leader, the invitation into the room.
class FriendBlock final : public engine::Component {
public:
    static void Describe(engine::Schema<FriendBlock>& schema);

    /// Seconds between two invitations into the room from this slot.
    static constexpr float kInviteCooldown = 10;

    int numBlock = 0;
    std::string nameFriend;
    bool online = false;
    std::string location = "None";
    std::string nickName = "?";
    int level = 0;
    std::string classHero = "Stalker";
    std::string head;
    int status = 0;
    std::string statusInfo;
    std::vector<std::string> l;
    float inviteCooldown = 0;
    float inviteCooldownRefresh = kInviteCooldown;

    engine::Ref<FriendsSave> friendsSave;
    engine::Ref<engine::UiText> nameFriendText;
    engine::Ref<engine::UiText> statusFriend;
    engine::Ref<engine::TextField> namePlayer;
    engine::Ref<engine::SceneObject> inputName;
    engine::Ref<engine::SceneObject> addButton;
    engine::Ref<engine::SceneObject> sendButton;
    engine::Ref<engine::SceneObject> deleteButton;
    engine::Ref<engine::SceneObject> addInGrButton;
    engine::Ref<engine::UiImage> playerPortret;
    std::shared_ptr<const engine::Sprite> fonPortret;

    /// The request button: asks the typed player to become a friend; the slot waits for the answer.
    void InviteFriend();
    /// Takes the typed name as a friend without asking them.
    void AddFriend();
    void DeleteFriend();
    /// Makes the friend the addressee of the private line.
    void SendPrivateMessage();
    /// Invites the friend into this team leader's room, once in ten seconds.
    void AddInGroupPlayer();

    /// Takes `name` into the slot (an accepted request either way).
    void AddFriendInvite(const std::string& name);
    void OnlineStatus(bool isOnline);
    /// Reads a friend's status string; the same string twice is read once.
    void ParseStatInfo(const std::string& text);
    /// Shows the slot as taken or free.
    void BlockState();
    /// Forgets what the friend's last status said: the next status string is read whatever it holds.
    void ForgetStatus();

    /// The head sprite of a known portrait name, or nullptr for any other name.
    static std::shared_ptr<const engine::Sprite> HeadSprite(std::string_view name);

protected:
    void Start() override;
    void Update() override;

private:
    FriendsSave* Save() const;
    /// The shared part of both ways of taking a friend.
    void TakeFriend(const std::string& name, bool showDelete);
    void ShowFree();
};

}  // namespace greyfen
