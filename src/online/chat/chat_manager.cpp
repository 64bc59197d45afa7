/*
 * Connects the player to the chat service, shows the traffic of one channel and the private lines,
 * and exchanges status strings, friend requests and room invitations with other players. Start
 * leads through StartChat to ConnectToChat, which makes the client; after a delay OpenChat
 * subscribes to the channel and starts the status routine. Update services that client, and its
 * reports come back through the On... methods, where coded private messages are split from
 * ordinary text. The methods share client_, nameChannel and userID, so the old channel has to be
 * left before nameChannel changes. A client that is given up moves to retired_ and is destroyed in
 * a later Update.
 */
#include "online/chat/chat_manager.h"

#include "core/events/global_events.h"
#include "core/log/game_log.h"
#include "core/popups/messenger.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/net/chat_service.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/rich_text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_text.h"
#include "online/chat/chat_log.h"
#include "online/chat/friend_block.h"
#include "online/chat/friends_save.h"
#include "online/rooms/room_connection.h"
#include "player/appearance/character_customize.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace greyfen {

namespace {

using engine::EscapeRichText;

// Empty when there is no location manager or no current location; InfoStatus then ends up sending
// kNoLocation instead.
std::string LocationKey() {
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    if (!locations || !locations->CurrentLocation) return {};
    return locations->CurrentLocation->namekey;
}

/// The local clock as "HH:mm".
std::string LocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#if defined(_WIN32)
    // The two platforms take these arguments in opposite order. Both fill the caller's own buffer,
    // where std::localtime would return a shared one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Both parts are padded to two digits: five past nine gives "09:05".
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

void PlayHere(std::string_view sound) { SoundManager::PlaySoundNotSync(sound); }

// Does nothing when the reference resolves to no text object, so callers can pass optional parts
// of the interface unchecked.
void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* target = text.Get()) target->SetText(std::move(value));
}

/// The portrait name of the local character's head ("head_2"), or nothing when it has none of the known heads.
std::string LocalPortrait() {
    // The local character comes first; a character found in the scene is only the substitute when
    // the factory has none.
    const Character* character = PlayerFactory::LocalCharacter();
    if (!character && engine::Engine::Exists())
        character = engine::Engine::Current().Scenes().FindComponent<Character>();
    const CharacterCustomize* doll = character ? character->characterCustomize.Get() : nullptr;
    const engine::SpriteRenderer* head = doll ? doll->head.Get() : nullptr;
    if (!head || !head->GetSprite()) return {};
    const auto& heads = LoadResources::defaultSkinResources().HeadSkin;
    const auto found = std::find(heads.begin(), heads.end(), head->GetSprite());
    if (found == heads.end()) return {};
    // The number is the position in HeadSkin counted from 0, so the third sprite gives "head_2".
    // Reordering that list changes the name sent for the same head.
    return "head_" + std::to_string(found - heads.begin());
}

}  // namespace

void ChatManager::Describe(engine::Schema<ChatManager>& schema) {
    // The references are optional, so a scene may lack some of these parts; the methods below test
    // each pointer before they use it.
    schema.Optional("friendsSave", &ChatManager::friendsSave);
    schema.Optional("friendBlocks", &ChatManager::friendBlocks);
    schema.Optional("chatText", &ChatManager::chatText);
    schema.Optional("privateText", &ChatManager::privateText);
    schema.Optional("textStatus", &ChatManager::textStatus);
    schema.Optional("numFriendOnlineText", &ChatManager::numFriendOnlineText);
    schema.Optional("textMessage", &ChatManager::textMessage);
    schema.Optional("textPrivateMessage", &ChatManager::textPrivateMessage);
    schema.Optional("userNamePrivate", &ChatManager::userNamePrivate);
    schema.Optional("chatMenu", &ChatManager::chatMenu);
    schema.Optional("chatButton", &ChatManager::chatButton);
    schema.Optional("chatLog", &ChatManager::chatLog);
    schema.Action("SendPublic", &ChatManager::SendPublic);
    schema.Action("SendPrivate", &ChatManager::SendPrivate);
    schema.Action("ChangedStatus", &ChatManager::ChangedStatus);
    schema.Action("AbandonShip", &ChatManager::AbandonShip);
    schema.Action("InviteNewFriend", &ChatManager::InviteNewFriend);
}

ChatManager* ChatManager::Singleton() { return singleton_.Get(); }

// Removes each underscore and leaves the rest alone: "a_b_1" becomes "ab1". An empty key gives an
// empty channel name.
std::string ChatManager::ChannelOf(std::string_view locationKey) {
    std::string channel(locationKey);
    std::erase(channel, '_');
    return channel;
}

std::string ChatManager::StatusString(std::string_view location, std::string_view name, int level, int status,
                                      std::string_view portrait) {
    // An empty field would vanish in the splitting and shift the ones after it: friends would reject the string.
    const auto filled = [](std::string_view field, std::string_view standIn) {
        return field.empty() ? standIn : field;
    };
    // Example: location "forest", name "Ann", level 5, status 0 and no portrait give
    // "%/infsts%forest%Ann%5%0%Stalker%none". The leading "%" and the tag are what OnStatusUpdate
    // looks for, so both ends have to change together.
    return fmt::format("%{}%{}%{}%{}%Stalker%{}%{}", kStatusTag, filled(location, kNoLocation), filled(name, kNoName),
                       level, status, filled(portrait, kNoPortrait));
}

// The location comes from the current location and not from nameChannel, so friends still read the
// sector while the player talks in a room's channel. Without player stats the level is 0 and the
// empty name is replaced in StatusString.
std::string ChatManager::InfoStatus() const {
    const PlayerStats* stats = PlayerStats::Instance();
    const int level = stats ? static_cast<int>(stats->Level()->Value()) : 0;
    return StatusString(ChannelOf(LocationKey()), stats ? stats->Name() : std::string(), level, status, playerPortret);
}

// ---- life ---------------------------------------------------------------------------------------------------

void ChatManager::OnCreate() {
    singleton_ = this;
    // Starts with maxLines empty lines, which AddLineToText relies on to keep the view at a
    // constant height. The clamp matters because a negative number cast to size_t would ask for an
    // enormous deque.
    lines_.assign(static_cast<std::size_t>(std::max(maxLines, 0)), std::string());
    if (!friendsSave) friendsSave = Owner().GetComponent<FriendsSave>();
    if (FriendsSave* save = friendsSave.Get()) {
        // Has to run before the loop below, which copies the loaded names into the slots. A slot's
        // numBlock is its index in Friends, and slots with a number outside 0 to kSlots - 1 are
        // passed over.
        save->LoadFriends();
        // The slots live in the window, which may not have been opened yet: they know their friends at once,
        // so that statuses arriving before are not lost.
        for (const auto& block : friendBlocks)
            if (FriendBlock* slot = block.Get(); slot && slot->numBlock >= 0 && slot->numBlock < FriendsSave::kSlots)
                slot->nameFriend = save->Friends[static_cast<std::size_t>(slot->numBlock)];
    }
}

// On the first enabling started_ is still false and Start makes the connection. Connecting here as
// well would make two clients in a row.
void ChatManager::OnEnable() {
    Listen(true);
    // Shown again after being switched off: the chat comes back on its own.
    if (started_ && !client_) ConnectToChat();
}

void ChatManager::OnDisable() {
    Listen(false);
    Leave();
}

void ChatManager::OnDestroy() {
    Leave();
    // Clears the shared reference only while it still points here, so that destroying an older
    // instance does not remove a newer one that has taken its place.
    if (singleton_.Get() == this) singleton_.Reset();
}

// Adds and removes the same four handlers. A handler added here needs its counterpart in the other
// branch, or it would stay registered after the component is disabled.
void ChatManager::Listen(bool on) {
    if (!engine::Engine::Exists()) return;
    engine::Engine& engine = engine::Engine::Current();
    if (on) {
        engine.OnPause.Add(this, &ChatManager::OnPause);
        engine.OnResume.Add(this, &ChatManager::OnResume);
        engine.OnQuit.Add(this, &ChatManager::Leave);
        GlobalEvents::OnChatStatus.Add(this, &ChatManager::OnStatusOrder);
    } else {
        engine.OnPause.Remove(this, &ChatManager::OnPause);
        engine.OnResume.Remove(this, &ChatManager::OnResume);
        engine.OnQuit.Remove(this, &ChatManager::Leave);
        GlobalEvents::OnChatStatus.Remove(this, &ChatManager::OnStatusOrder);
    }
}

// Can be reached on quit, on disable and on destroy; the first call empties client_ and the later
// ones return at once. OutChat comes first because it still needs the client to unsubscribe and
// send a status. The client is then parked in retired_ and not destroyed on the spot.
void ChatManager::Leave() {
    if (!client_) return;
    OutChat();
    client_->Disconnect();
    retired_ = std::move(client_);
}

void ChatManager::OnPause() {
    // The client stays in client_ after the disconnect. OnResume replaces it through
    // ConnectToChat.
    if (client_) client_->Disconnect();
}

void ChatManager::OnResume() { ConnectToChat(); }

void ChatManager::OnStatusOrder(int number) { status = number; }

void ChatManager::Start() {
    started_ = true;
    StartChat();
}

void ChatManager::Update() {
    // Stands before Service on purpose: a client retired while Service runs survives until the
    // next Update and is not destroyed inside its own call.
    retired_.reset();
    if (client_) client_->Service(engine::Engine::Current().GetClock().Now());
}

// The versions have to be written into the services' settings before ConnectToChat, which reads
// the chat settings when it connects.
void ChatManager::StartChat() {
    engine::ChatService* service = engine::ChatService::Find();
    if (service) service->Settings().appVersion = versionNumber;
    engine::RoomService* rooms = engine::RoomService::Find();
    if (rooms) rooms->Settings().gameVersion = versionNumber;
    engine::Log::Info("{}", "Game version: " + (rooms ? rooms->Settings().gameVersion : versionNumber));
    engine::Log::Info("{}", std::string("App version: ") + GREYFEN_VERSION);
    engine::Log::Info("{}", "Chat app version: " + (service ? service->Settings().appVersion : versionNumber));
    // A team leader or squad member keeps the channel already set, which is the room's; for other
    // statuses the channel is derived from the current location.
    if (status != Teamleader && status != Squad) nameChannel = ChannelOf(LocationKey());
    playerPortret = LocalPortrait();
    ConnectToChat();
    // When the play field log is not active yet, both lines are held by ToChatLog and appear once
    // OpenChat has switched the log on.
    ToChatLog(L::Localize("Communication.Launching"));
    ToChatLog(L::Localize("Communication.OpenChat"));
}

// Replaces whatever client exists. Without a service, usable settings or a character name no new
// client is made and client_ stays empty, yet the delayed opening still runs, so the log and the
// status routine start offline too.
void ChatManager::ConnectToChat() {
    engine::Log::Info("chat: connecting");
    ShowChatText("");
    const auto record = LoadResources::CurrentSessionData();
    // This name is the identity used with the service. Later a message whose sender equals userID
    // is treated as the player's own, so it has to be set before the new client can report
    // anything.
    userID = record ? record->CharacterName : std::string();
    if (client_) {
        client_->Disconnect();
        retired_ = std::move(client_);
    }
    engine::ChatService* service = engine::ChatService::Find();
    std::optional<engine::ChatConnectSettings> settings = service ? service->ResolvedSettings() : std::nullopt;
    if (service && settings && !userID.empty()) {
        client_ = service->CreateClient(*this);
        if (client_) {
            settings->userId = userID;
            client_->Connect(*settings);
        }
    }
    StartRoutine(OpenLater());
}

// Each call to ConnectToChat starts one of these. The channel is read when OpenChat runs and not
// when the wait begins, so a change of channel during the delay is respected.
engine::Routine ChatManager::OpenLater() {
    co_await engine::Seconds(kOpenDelay);
    OpenChat();
}

void ChatManager::OpenChat() {
    ShowChatText("");
    PublishStatus();
    // One status routine for the life of the chat, however often it reopens.
    if (!statusRoutine_.Running()) statusRoutine_ = StartRoutine(StatusRoutine());
    // nameChannel is subscribed here and not in OnConnected, so a name changed while unconnected
    // takes effect at this point.
    if (client_) client_->Subscribe({nameChannel}, 0);
    // The log has to be active before ShowHeldLogLines, which returns without showing anything
    // while the log is hidden.
    if (engine::SceneObject* log = chatLog.Get()) log->SetActive(true);
    ShowHeldLogLines();
}

void ChatManager::ToChatLog(const std::string& line) {
    const ChatLog* log = ChatLog::Instance();
    if (!log || !log->Owner().ActiveInHierarchy()) {
        // The log over the play field shows only once the channel opens: what came before waits for it.
        heldLogLines_.push_back(line);
        while (heldLogLines_.size() > static_cast<std::size_t>(std::max(maxLines, 0))) heldLogLines_.pop_front();
        return;
    }
    // Held lines go out ahead of the new one, which keeps the order in which they were written.
    ShowHeldLogLines();
    ChatLog::RegNewLog(line);
}

void ChatManager::ShowHeldLogLines() {
    const ChatLog* log = ChatLog::Instance();
    if (!log || !log->Owner().ActiveInHierarchy()) return;
    std::deque<std::string> held;
    // The queue is emptied before the lines are passed on, so a line held during the loop goes
    // into a fresh queue and does not disturb the iteration.
    held.swap(heldLogLines_);
    for (const std::string& line : held) ChatLog::RegNewLog(line);
}

bool ChatManager::StatusRoutineRunning() const { return statusRoutine_.Running(); }

// Waits first, because OpenChat has just published a status. Each round then takes the interval
// plus one frame per friend block: with three blocks the count appears three frames after the
// status was sent.
engine::Routine ChatManager::StatusRoutine() {
    for (;;) {
        co_await engine::Seconds(kStatusInterval);
        PublishStatus();
        int online = 0;
        // The loop keeps its place in friendBlocks across frames, so that vector must not grow or
        // shrink while the routine runs.
        for (const auto& block : friendBlocks) {
            if (const FriendBlock* slot = block.Get(); slot && slot->online) ++online;
            co_await engine::NextFrame();
        }
        SetText(numFriendOnlineText, std::to_string(online));
    }
}

void ChatManager::PublishStatus() {
    if (client_) client_->SetOnlineStatus(kStatusRegular, InfoStatus());
}

void ChatManager::OutChat() {
    if (!client_) return;
    client_->Unsubscribe({nameChannel});
    client_->SetOnlineStatus(kStatusRegular, nameChannel);
}

void ChatManager::ChangedStatus(int number) { status = number; }

// The old channel is unsubscribed while nameChannel still holds it. When unconnected only the name
// and the label change, and OpenChat subscribes to the new name later.
void ChatManager::ChangeChannel(const std::string& channel) {
    if (channel == nameChannel) return;
    if (client_ && client_->IsConnected()) {
        client_->Unsubscribe({nameChannel});
        client_->Subscribe({channel}, 0);
    }
    nameChannel = channel;
    SetText(textStatus, "[" + EscapeRichText(nameChannel) + "]");
}

// ---- lines --------------------------------------------------------------------------------------------------

void ChatManager::ShowChatText(const std::string& text) {
    chatTextShown_ = text;
    SetText(chatText, chatTextShown_);
}

void ChatManager::AppendChatText(const std::string& text) { ShowChatText(chatTextShown_ + text); }

// Each line brings its own line break, so the pieces are joined without a separator, unlike the
// public view.
void ChatManager::AppendPrivateText(const std::string& text) {
    // The private lines keep the public view's bound: the oldest go.
    privateLines_.push_back(text);
    while (privateLines_.size() > static_cast<std::size_t>(std::max(maxLines, 0))) privateLines_.pop_front();
    std::string shown;
    for (const std::string& line : privateLines_) shown += line;
    SetText(privateText, std::move(shown));
}

// One line leaves at the front and one enters at the back. With maxLines 20 the first message
// stands under 19 empty lines and moves up as others arrive; with 0 the view stays empty. The text
// is rebuilt from lines_, so anything put up through ShowChatText or AppendChatText disappears
// with the next line.
void ChatManager::AddLineToText(const std::string& line) {
    if (!lines_.empty()) lines_.pop_front();
    if (maxLines > 0) lines_.push_back(line);
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines_[i];
    }
    ShowChatText(joined);
}

// ---- sending ------------------------------------------------------------------------------------------------

void ChatManager::SendPublic() {
    engine::TextField* field = textMessage.Get();
    if (!field || field->Text().empty()) return;
    const std::string text = field->Text();
    if (client_) client_->PublishMessage(nameChannel, text);
    GlobalEvents::SendOnSay(text, 4);
    field->SetText("");
    PublishStatus();
}

// Only the message field is cleared, so the addressee stays for the next message. The sent line is
// shown by OnPrivateMessage when the service's copy arrives.
void ChatManager::SendPrivate() {
    engine::TextField* field = textPrivateMessage.Get();
    engine::TextField* to = userNamePrivate.Get();
    if (!field || !to || field->Text().empty() || to->Text().empty()) return;
    if (client_) client_->SendPrivateMessage(to->Text(), field->Text());
    field->SetText("");
    PublishStatus();
}

void ChatManager::InviteNewFriend(const std::string& name) {
    if (name.empty()) return;
    // Noted before sending, because HandleCode accepts a confirmation only from a name found in
    // requested_.
    NoteRequest(name);
    if (client_) client_->SendPrivateMessage(name, std::string(kFriendRequest));
}

void ChatManager::NoteRequest(const std::string& name) {
    if (!Requested(name)) requested_.push_back(name);
}

bool ChatManager::Requested(std::string_view name) const {
    return std::find(requested_.begin(), requested_.end(), name) != requested_.end();
}

void ChatManager::SendInviteGroup() { SendInviteGroup(userName); }

// The channel name follows the code directly: in the channel "room7" the message is
// "%initGr%room7". Anyone but a team leader, or an empty addressee, ends the call with nothing
// sent.
void ChatManager::SendInviteGroup(const std::string& to) {
    if (status != Teamleader || to.empty()) return;
    if (client_) client_->SendPrivateMessage(to, std::string(kGroupInvite) + nameChannel);
    // Must stay after the last use of `to`: the overload without arguments passes userName itself
    // by reference, so clearing it also empties `to`.
    userName.clear();
    PublishStatus();
}

void ChatManager::AbandonShip(const std::string& name) {
    if (client_ && !name.empty()) {
        client_->SendPrivateMessage(name, "[sos]");
        client_->SendPrivateMessage(name, "[nazad]");
    }
    if (engine::TextField* field = textPrivateMessage.Get()) field->SetText("");
    PublishStatus();
}

// ---- friends ------------------------------------------------------------------------------------------------

bool ChatManager::CheckFriend(std::string_view name) const {
    // Free slots are stored as empty names, so without this test an empty name would count as a
    // friend whenever a slot is free.
    if (name.empty()) return false;
    if (const FriendsSave* save = friendsSave.Get())
        return std::find(save->Friends.begin(), save->Friends.end(), name) != save->Friends.end();
    return std::any_of(friendBlocks.begin(), friendBlocks.end(),
                       [name](const engine::Ref<FriendBlock>& block) { return block && block->nameFriend == name; });
}

// Returns the lowest free index, which is matched against numBlock by the callers, or -1 when the
// slots are full or there is no save.
int ChatManager::FindEmptySlot() const {
    const FriendsSave* save = friendsSave.Get();
    if (!save) return -1;
    for (int i = 0; i < FriendsSave::kSlots; ++i)
        if (save->Friends[static_cast<std::size_t>(i)].empty()) return i;
    return -1;
}

// Rebuilds the list from the save, skipping free slots, and hands the client the complete list and
// not a difference.
void ChatManager::AddFriendsBlocks() {
    const FriendsSave* save = friendsSave.Get();
    FriendsList.clear();
    if (save)
        for (const std::string& name : save->Friends)
            if (!name.empty()) FriendsList.push_back(name);
    // An emptied list is handed over too: a removed friend's statuses stop.
    if (client_) client_->SetFriends(FriendsList);
}

void ChatManager::AddInviteFriendsBlocks(const std::string& from) {
    if (from.empty() || !client_) return;
    // Looked up again although HandleCode has already found a free slot: the popup may have stayed
    // open while another friend took it. In that case the sender gets a refusal as an ordinary
    // private message.
    const int slot = FindEmptySlot();
    if (slot < 0) {
        client_->SendPrivateMessage(from, userID + L::Localize("Communication.CantAddFriend"));
        PlayHere("Ошибка");
        return;
    }
    for (const auto& block : friendBlocks)
        if (FriendBlock* target = block.Get(); target && target->numBlock == slot) target->AddFriendInvite(from);
    client_->SendPrivateMessage(from, std::string(kFriendConfirm));
    PlayHere("Marauder");
}

void ChatManager::AcceptInviteGroup(const std::string& room) {
    if (room.empty()) {
        engine::Log::Info("no");
        return;
    }
    if (RoomConnection* rooms = RoomConnection::Instance()) {
        // A join that the room connection turns down leaves the chat where the player is.
        if (rooms->JoinBusy()) {
            engine::Log::Info("The invitation into {} is left unanswered: a join runs or a room is held", room);
            return;
        }
        rooms->LoadGroupRoom(room);
    }
    PlayHere("Fortune");
    // `room` must not refer to team, which is emptied here while `room` is still needed below. The
    // popup passes its own copy.
    team.clear();
    // OutChat unsubscribes from nameChannel, so it has to run before the room's name is stored.
    // The reconnection then reports and subscribes under the new name.
    OutChat();
    nameChannel = room;
    if (client_) client_->Disconnect();
    ConnectToChat();
}

// ---- what the service reports -------------------------------------------------------------------------------

void ChatManager::OnConnected() {
    engine::Log::Info("chat: connected as {} on {}", userID, nameChannel);
    ShowChatText("\n<color=grey> " + L::Localize("Communication.YouOnline") + " </color>");
    AddFriendsBlocks();
    if (client_) client_->SetOnlineStatus(kStatusConnected, nameChannel);
    SetText(textStatus, "[" + EscapeRichText(nameChannel) + "]");
    if (engine::Button* button = chatButton.Get()) button->SetInteractable(true);
    if (engine::SceneObject* menu = chatMenu.Get()) menu->SetActive(true);
    ToChatLog(L::Localize("Communication.SectorChannel") + " [" + EscapeRichText(nameChannel) + "]");
    PlayHere("Contact");
}

// Locks the tab that OnConnected unlocked. The notice goes to the game log and not to the chat's
// own log.
void ChatManager::OnDisconnected() {
    engine::Log::Info("chat: the connection ended");
    if (client_ && client_->IsConnected()) client_->SetOnlineStatus(kStatusLost, "offline");
    SetText(textStatus, "[" + L::Localize("Communication.ConnectionLost") + "]");
    if (client_) client_->Unsubscribe({nameChannel});
    if (engine::Button* button = chatButton.Get()) button->SetInteractable(false);
    GameLog::RegNewLog(L::Localize("Communication.ConnectionLost"));
}

void ChatManager::OnSubscribed(const std::vector<std::string>& channels) {
    for (const std::string& channel : channels) {
        AddLineToText("<color=teal>\n...</color>");
        AddLineToText("<color=grey> " + L::Localize("DescWords.YouAreConnectedTo") + " " + EscapeRichText(channel) +
                      ".</color>");
        PublishStatus();
    }
}

void ChatManager::OnUserSubscribed(const std::string& channel, const std::string& user) {
    AddLineToText(EscapeRichText(user) + " go in " + EscapeRichText(channel));
}

void ChatManager::OnUserUnsubscribed(const std::string& channel, const std::string& user) {
    AddLineToText("cталкер " + EscapeRichText(user) + " отключился от " + EscapeRichText(channel));
}

void ChatManager::OnGetMessages(const std::string&, const std::vector<std::string>& senders,
                                const std::vector<std::string>& messages) {
    // The two lists are read in pairs, so the shorter one sets the limit and a message without a
    // sender is dropped.
    const std::size_t count = std::min(senders.size(), messages.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = EscapeRichText(messages[i]);
        // The player's own message gets the short form, without name, time or sound, and is not
        // repeated in the play field log. Text and sender are escaped so that tags typed by a
        // player show as text and do not change the formatting.
        if (senders[i] != userID) {
            const std::string sender = EscapeRichText(senders[i]);
            AddLineToText(fmt::format("[{}] ({}): {}", LocalTime(), sender, text));
            PlayHere("Contact");
            ToChatLog(fmt::format("<color=#F7FF00>[{}] ({}): {}</color>", LocalTime(), sender, text));
        } else {
            AddLineToText(fmt::format(" => <color=white> {}</color>", text));
        }
    }
}

void ChatManager::OnPrivateMessage(const std::string& sender, const std::string& target, const std::string& message) {
    // Codes are taken out first and in raw form: escaping beforehand could alter the prefixes and
    // names that HandleCode compares.
    if (HandleCode(sender, target, message)) return;
    const std::string text = EscapeRichText(message);
    if (sender != userID) {
        const std::string from = EscapeRichText(sender);
        AppendPrivateText(fmt::format("\n<color=teal>   {}: {}.</color>", from, text));
        AddLineToText(fmt::format("<color=teal>   [{}]: {}.</color>", from, text));
        PlayHere("StalkerMessage");
        ToChatLog(fmt::format("<color=#00918A>   [{}]: {}.</color>", from, text));
        return;
    }
    // The service's copy of what this player sent: it names the addressee.
    const std::string to = EscapeRichText(target);
    AddLineToText(fmt::format("<color=teal>   =>{}: {}.</color>", to, text));
    AppendPrivateText(fmt::format("\n<color=teal>   =>{}: {}</color>", to, text));
    ToChatLog(fmt::format("<color=#00918A>   =>{}: {}</color>", to, text));
}

// Returns true for any message that begins with one of the three codes, even when it is then
// ignored, so a code does not turn up among the private lines. The service also reports the
// player's own messages, hence the separate branches for `own`.
bool ChatManager::HandleCode(const std::string& sender, const std::string&, const std::string& message) {
    const bool own = sender == userID;
    if (message.starts_with(kFriendRequest)) {
        if (own) {
            GameLog::RegNewLog("\n<color=#C8CA81>" + L::Localize("Communication.FriendRequestSent") + "</color>\n");
            PlayHere("Contact");
        } else if (!CheckFriend(sender) && FindEmptySlot() >= 0) {
            userName = sender;
            PlayHere("Marauder");
            if (Messenger* messenger = Messenger::Instance())
                messenger->ShowConfirmationAllMessage(
                    [this, self = engine::Ref<ChatManager>(this), sender] {
                        if (self) AddInviteFriendsBlocks(sender);
                    },
                    "от: " + EscapeRichText(sender),
                    "\n" + L::Localize("Communication.FriendRequest") + "\n " +
                        L::Localize("Communication.FriendRequestDesc"));
        } else if (CheckFriend(sender)) {
            userName = sender;
            PlayHere("Marauder");
            if (client_) client_->SendPrivateMessage(sender, std::string(kFriendConfirm));
        }
        return true;
    }
    if (message.starts_with(kFriendConfirm)) {
        // Only the answer to a request of this player's own makes a friend.
        if (!own && Requested(sender) && !CheckFriend(sender)) {
            const int slot = FindEmptySlot();
            if (slot >= 0) {
                for (const auto& block : friendBlocks)
                    if (FriendBlock* target = block.Get(); target && target->numBlock == slot)
                        target->AddFriendInvite(sender);
                // Removed only once a slot was found. With full slots the request stays open, so a
                // later confirmation can still be accepted.
                std::erase(requested_, sender);
            }
        }
        return true;
    }
    if (message.starts_with(kGroupInvite)) {
        if (own) {
            PlayHere("Fortune");
            return true;
        }
        // Group invitations are dropped without an answer when the player leads a team, is wounded
        // or is in the bar, and when the sender is not a friend.
        if (status == Teamleader || status == Wounded || status == InBar || !CheckFriend(sender)) return true;
        lg = parser_.Parse(message);
        if (lg.size() < 2) return true;  // an invitation that names no room
        team = lg[1];
        // A copy for the popup: a second invitation arriving before the answer overwrites team and
        // lg, while this popup still joins the room it displayed.
        const std::string room = team;
        PlayHere("Fortune");
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowConfirmationAllMessage(
                [this, self = engine::Ref<ChatManager>(this), room] {
                    if (self) AcceptInviteGroup(room);
                },
                "от: " + EscapeRichText(sender),
                L::Localize("Communication.GroupRequest") + "\n " + L::Localize("Communication.GroupRequestDesc") +
                    "\n<color=cyan>" + EscapeRichText(room) + "</color>");
        return true;
    }
    return false;
}

// The parameter hides the member of the same name: `status` here is the other user's service
// status and not one of StatusEnum. A report without a message marks the matching slots offline.
void ChatManager::OnStatusUpdate(const std::string& user, int status, bool hasMessage, const std::string& message) {
    if (!hasMessage) {
        for (const auto& block : friendBlocks)
            if (FriendBlock* slot = block.Get(); slot && !slot->nameFriend.empty() && slot->nameFriend == user) {
                SetText(slot->statusFriend, L::Localize("Communication.Offline"));
                slot->OnlineStatus(false);
            }
        return;
    }
    if (status == kStatusRegular) {
        // A regular status counts only when it starts with "%/infsts", the beginning that
        // StatusString writes; other texts leave the slots unchanged.
        if (!message.starts_with("%" + std::string(kStatusTag))) return;
        for (const auto& block : friendBlocks)
            if (FriendBlock* slot = block.Get(); slot && !slot->nameFriend.empty() && slot->nameFriend == user) {
                slot->OnlineStatus(true);
                slot->ParseStatInfo(message);
            }
        return;
    }
    // These two notices are appended to the shown text without entering lines_, so they last until
    // the view is next rewritten. Other status numbers show nothing.
    if (status == kStatusLost)
        AppendChatText(fmt::format("\n[{}] [{}] [{}]", LocalTime(), EscapeRichText(user), EscapeRichText(message)));
    else if (status == kStatusConnected)
        AppendChatText(fmt::format("\n[{}] [{}] ", LocalTime(), EscapeRichText(user)) +
                       L::Localize("Communication.StalkerOnline"));
}

}  // namespace greyfen
