/*
 * Drives one friend slot: the controls it shows, its name in the friend list and the friend's
 * status text. Start takes the name from the list and BlockState draws the slot as taken or free;
 * TakeFriend and DeleteFriend write the name back and then call the chat manager's
 * AddFriendsBlocks. A status string goes through ParseStatInfo, which fills the level, location
 * and status that OnlineStatus reads to decide on the group button, so that decision is as fresh
 * as the last string parsed.
 */
#include "online/chat/friend_block.h"

#include "core/saves/load_resources.h"
#include "core/text/localize.h"
#include "engine/render/text/rich_text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "online/chat/chat_manager.h"
#include "online/chat/friends_save.h"
#include "player/stats/player_stats.h"

#include <charconv>
#include <string_view>

namespace greyfen {

namespace {

// An empty reference is skipped, here and in SetText, so a slot whose optional parts are not set
// still runs with the rest.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* target = object.Get()) target->SetActive(shown);
}

void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* target = text.Get()) target->SetText(std::move(value));
}

std::string TypedName(const engine::Ref<engine::TextField>& field) { return field ? field->Text() : std::string(); }

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kSpace);
    // Text of nothing but spaces ends here; substr below would throw if it were given npos as its
    // start.
    if (first == std::string_view::npos) return {};
    // For "  ab " the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters are
    // taken.
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

/// The number of a status field, or nothing when it is none.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no leading space or plus sign, and the end test refuses leftovers: "12"
    // gives 12, while "12a", " 12", "" and a number too large for int give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string PlayerName() {
    const PlayerStats* stats = PlayerStats::Instance();
    return stats ? stats->Name() : std::string();
}

std::string CharacterName() {
    const auto record = LoadResources::CurrentSessionData();
    return record ? record->CharacterName : std::string();
}

}  // namespace

void FriendBlock::Describe(engine::Schema<FriendBlock>& schema) {
    schema.Required("numBlock", &FriendBlock::numBlock);
    schema.Optional("friendsSave", &FriendBlock::friendsSave);
    schema.Optional("nameFriendText", &FriendBlock::nameFriendText);
    schema.Optional("statusFriend", &FriendBlock::statusFriend);
    schema.Optional("namePlayer", &FriendBlock::namePlayer);
    schema.Optional("inputName", &FriendBlock::inputName);
    schema.Optional("addButton", &FriendBlock::addButton);
    schema.Optional("sendButton", &FriendBlock::sendButton);
    schema.Optional("deleteButton", &FriendBlock::deleteButton);
    schema.Optional("addInGrButton", &FriendBlock::addInGrButton);
    schema.Optional("playerPortret", &FriendBlock::playerPortret);
    schema.Optional("fonPortret", &FriendBlock::fonPortret);
    schema.Action("InviteFriend", &FriendBlock::InviteFriend);
    schema.Action("AddFriend", &FriendBlock::AddFriend);
    schema.Action("DeleteFriend", &FriendBlock::DeleteFriend);
    schema.Action("SendPrivateMessage", &FriendBlock::SendPrivateMessage);
    schema.Action("AddInGroupPlayer", &FriendBlock::AddInGroupPlayer);
}

// The slot's own reference comes first and the chat manager's list is the fallback. The answer is
// null when neither exists, so callers test it before they touch Friends.
FriendsSave* FriendBlock::Save() const {
    if (FriendsSave* save = friendsSave.Get()) return save;
    const ChatManager* chat = ChatManager::Singleton();
    return chat ? chat->friendsSave.Get() : nullptr;
}

// The digits after the prefix are the index into the head sprites: "head_3" gives heads[3],
// provided the list has at least four entries.
std::shared_ptr<const engine::Sprite> FriendBlock::HeadSprite(std::string_view name) {
    constexpr std::string_view kPrefix = "head_";
    if (!name.starts_with(kPrefix)) return nullptr;
    const std::optional<int> index = Number(name.substr(kPrefix.size()));
    const auto& heads = LoadResources::defaultSkinResources().HeadSkin;
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= heads.size()) return nullptr;
    // Number reads "01" as 1 and "-0" as 0, so the name is built again from the index and
    // compared, which leaves one accepted spelling for each sprite.
    if (name != std::string(kPrefix) + std::to_string(*index)) return nullptr;  // "head_01" is no name of ours
    return heads[static_cast<std::size_t>(*index)];
}

void FriendBlock::Start() {
    // A slot number outside 0 to kSlots - 1 leaves nameFriend as it stands instead of reading past
    // the array.
    if (const FriendsSave* save = Save(); save && numBlock >= 0 && numBlock < FriendsSave::kSlots)
        nameFriend = save->Friends[static_cast<std::size_t>(numBlock)];
    BlockState();
    // The slot may start only when its window first opens, after statuses were parsed into it: the plain name
    // has just replaced what they showed, so the friend's next status, even an unchanged one, shows it again.
    statusInfo.clear();
}

void FriendBlock::Update() {
    // The countdown rests once it is below zero, and AddInGroupPlayer takes zero or less as ready.
    // From 10 with frames of 0.5 seconds it reaches 0 after 20 frames, goes to -0.5 on the next
    // and stays there.
    if (inviteCooldown >= 0) inviteCooldown -= engine::Engine::Current().GetTime().deltaTime;
}

void FriendBlock::BlockState() {
    if (!nameFriend.empty()) {
        SetText(nameFriendText, engine::EscapeRichText(nameFriend));
        Show(inputName, false);
        Show(addButton, false);
        // Being taken is not enough for a group invitation; OnlineStatus shows this button again
        // once the friend's status allows it.
        Show(addInGrButton, false);
        Show(sendButton, true);
        Show(deleteButton, true);
        return;
    }
    ShowFree();
}

// Changes the display and nothing else, so nameFriend must already be empty when this is called.
// The portrait goes back to fonPortret, otherwise the head of a removed friend would stay in a
// free slot.
void FriendBlock::ShowFree() {
    SetText(nameFriendText, "");
    SetText(statusFriend, "");
    Show(inputName, true);
    Show(addButton, true);
    Show(sendButton, false);
    Show(deleteButton, false);
    Show(addInGrButton, false);
    if (engine::UiImage* portrait = playerPortret.Get()) portrait->SetSprite(fonPortret);
}

// Shows the name as waiting but sets neither nameFriend nor the saved list. Until TakeFriend runs,
// the slot still counts as free, and a call to BlockState would bring the name field back.
void FriendBlock::InviteFriend() {
    ChatManager* chat = ChatManager::Singleton();
    const std::string name = TypedName(namePlayer);
    // The typed name is compared with the names from both PlayerStats and the session record, so
    // the player cannot ask themselves under either. Without a chat manager nothing could be sent,
    // so the slot must not start to wait.
    if (!chat || name.empty() || name == PlayerName() || name == CharacterName() || chat->CheckFriend(name)) return;
    Show(inputName, false);
    SetText(nameFriendText, engine::EscapeRichText(name));
    SetText(statusFriend, L::Localize("Communication.WaitingAnswer"));
    Show(addButton, false);
    Show(sendButton, false);
    chat->NoteRequest(name);
    chat->InviteNewFriend(name);
}

void FriendBlock::AddFriend() {
    const std::string name = TypedName(namePlayer);
    const ChatManager* chat = ChatManager::Singleton();
    // The chat manager is needed just for the duplicate test here; without one the name is taken
    // all the same, unlike in InviteFriend.
    if (name.empty() || name == CharacterName() || (chat && chat->CheckFriend(name))) return;
    TakeFriend(name, false);
}

void FriendBlock::AddFriendInvite(const std::string& name) {
    const ChatManager* chat = ChatManager::Singleton();
    if (name.empty() || (chat && chat->CheckFriend(name))) return;
    TakeFriend(name, true);
}

// Sets the name, drops the former friend's status, saves, and then redraws. The typed text is
// cleared too, so it does not reappear when the slot becomes free again.
void FriendBlock::TakeFriend(const std::string& name, bool showDelete) {
    nameFriend = name;
    ForgetStatus();
    // Without a list, or with a slot number out of range, the friend is held by this slot alone
    // and nothing is saved.
    if (FriendsSave* save = Save(); save && numBlock >= 0 && numBlock < FriendsSave::kSlots) {
        save->Friends[static_cast<std::size_t>(numBlock)] = name;
        save->SaveFriends();
    }
    Show(inputName, false);
    SetText(nameFriendText, engine::EscapeRichText(name));
    SetText(statusFriend, "");
    if (engine::TextField* field = namePlayer.Get()) field->SetText("");
    Show(addButton, false);
    Show(sendButton, true);
    if (showDelete) Show(deleteButton, true);
    // Comes last, when nameFriend and the saved list already agree, so the chat manager is called
    // with the new state in place.
    if (ChatManager* chat = ChatManager::Singleton()) chat->AddFriendsBlocks();
}

void FriendBlock::DeleteFriend() {
    if (FriendsSave* save = Save(); save && numBlock >= 0 && numBlock < FriendsSave::kSlots) {
        // The entry is blanked where it stands, not removed, so the names of the other slots keep
        // their positions.
        save->Friends[static_cast<std::size_t>(numBlock)] = "";
        save->SaveFriends();
    }
    nameFriend.clear();
    ForgetStatus();
    ShowFree();
    if (ChatManager* chat = ChatManager::Singleton()) chat->AddFriendsBlocks();
}

void FriendBlock::ForgetStatus() {
    // A friend who comes back with the very status string they left with must still be read again, and a
    // removed friend must not count as online.
    statusInfo.clear();
    l.clear();
    online = false;
}

void FriendBlock::SendPrivateMessage() {
    ChatManager* chat = ChatManager::Singleton();
    if (!chat || nameFriend.empty()) return;
    // Nothing is sent from here. The chat's stored name and its visible field are both set, so
    // that they agree on the addressee.
    chat->userName = nameFriend;
    if (engine::TextField* addressee = chat->userNamePrivate.Get()) addressee->SetText(nameFriend);
}

void FriendBlock::AddInGroupPlayer() {
    // OnlineStatus can show the button again without looking at the cooldown, so this test is what
    // holds back an early second press.
    if (inviteCooldown > 0) return;
    inviteCooldown = inviteCooldownRefresh;
    Show(addInGrButton, false);
    if (ChatManager* chat = ChatManager::Singleton()) {
        chat->userName = nameFriend;
        chat->SendInviteGroup(nameFriend);
    }
}

void FriendBlock::OnlineStatus(bool isOnline) {
    online = isOnline;
    if (!isOnline) {
        // Forgetting the string on going offline makes ParseStatInfo read the next one even if it
        // equals the last one seen.
        statusInfo.clear();
        l.clear();
        Show(addInGrButton, false);
        if (engine::UiImage* portrait = playerPortret.Get()) portrait->SetSprite(fonPortret);
        return;
    }
    const ChatManager* chat = ChatManager::Singleton();
    const auto record = LoadResources::CurrentSessionData();
    // All of these must hold at once: the friend has a level, is looting and is in this record's
    // current scene, and this player leads a team. A level that did not read is stored as 0 and so
    // fails the first test.
    const bool invitable = level >= 1 && status == ChatManager::Looting && record && location == record->CurrentScene &&
                           chat && chat->status == ChatManager::Teamleader;
    Show(addInGrButton, invitable);
}

void FriendBlock::ParseStatInfo(const std::string& text) {
    if (text == statusInfo) return;
    // Remembered before it is parsed, so a malformed string that keeps arriving is logged once and
    // not on each repeat.
    statusInfo = text;
    l = ParsString().Parse(text);
    // Elements 1 to 6 are used below, hence the minimum of seven; element 0 is not read here. A
    // shorter string leaves the earlier level, location and displayed text as they were.
    if (l.size() < 7) {
        engine::Log::Error("ParseStatInfo: Parsed data is incomplete. Expected at least 7 elements.");
        return;
    }
    location = Trimmed(l[1]);
    nickName = Trimmed(l[2]);
    // Number gets the field untrimmed, so " 5" does not read. A bad level or status becomes 0 and
    // the remaining fields are still taken.
    if (const auto parsed = Number(l[3])) {
        level = *parsed;
    } else {
        engine::Log::Error("{}", "ParseStatInfo: Invalid level value: '" + l[3] + "'");
        level = 0;
    }
    classHero = Trimmed(l[4]);
    if (const auto parsed = Number(l[5])) {
        status = *parsed;
    } else {
        engine::Log::Error("{}", "ParseStatInfo: Invalid status value: '" + l[5] + "'");
        status = 0;
    }
    head = Trimmed(l[6]);

    // For the nickname Ann at level 5 the first line reads "Ann(5)" and the class follows on the
    // second. Text from the status string is passed through EscapeRichText because it is put into
    // a rich text field.
    SetText(nameFriendText, engine::EscapeRichText(nickName) + "(" + std::to_string(level) + ")\n" +
                                engine::EscapeRichText(L::Localize("ClassHero." + classHero)));
    SetText(statusFriend, "(" + engine::EscapeRichText(location) + ")-" +
                              engine::EscapeRichText(L::Localize("JEvents.Status" + std::to_string(status))));
    if (engine::UiImage* portrait = playerPortret.Get()) {
        const auto sprite = HeadSprite(head);
        // HeadSprite answers nullptr for a head name it does not know, and the slot then shows
        // fonPortret.
        portrait->SetSprite(sprite ? sprite : fonPortret);
    }
}

}  // namespace greyfen
