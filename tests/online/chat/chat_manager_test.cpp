// The chat's own rules over a fake chat service: the status string and how friends read it, the 20 lines,
// friend requests and their answers, the team leader's invitation, the channel of a room, and markup from
// other players shown as typed.
#include "online/chat/chat_test_fixture.h"

#include "core/events/global_events.h"
#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "core/text/pars_string.h"
#include "engine/assets/instantiate.h"
#include "online/rooms/room_connection.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace greyfen::chat_test {
namespace {

// ChannelOf drops the underscore, so Sector_13 becomes Sector13. The class is no argument of
// StatusString, which writes Stalker itself; the 9 after it is the status number.
TEST(ChatStatusString, HoldsTheSixFieldsInOrder) {
    EXPECT_EQ(ChatManager::ChannelOf("Sector_13"), "Sector13");
    EXPECT_EQ(ChatManager::StatusString(ChatManager::ChannelOf("Sector_13"), "Anna", 12, 9, "Голова 0"),
              "%/infsts%Sector13%Anna%12%Stalker%9%Голова 0");
}

// Readers find values by position, so an unknown value must still leave its field in place. Even
// with empty texts and zeros the string has to parse into seven fields: the code and six values.
TEST_F(ChatTest, TheStatusStringKeepsAllSevenFieldsWhenSomeAreUnknown) {
    // No character stands in the scene, so there is no head to name; nor a name for a player without stats.
    ChatManager& chat = Chat();
    const std::string own = chat.InfoStatus();
    EXPECT_EQ(ParsString().Parse(own).size(), 7u) << own;
    EXPECT_EQ(ParsString().Parse(ChatManager::StatusString("", "", 0, 0, "")).size(), 7u);

    // A friend reads it without complaint and shows the empty portrait.
    Slot(0).AddFriendInvite("Boris");
    // Sets a real head first, so the last check shows that the update replaced it and did not just
    // leave an empty portrait untouched.
    Slot(0).playerPortret->SetSprite(LoadResources::defaultSkinResources().HeadSkin.at(0));
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, own);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(Slot(0).location, "Sector13");
    EXPECT_EQ(Slot(0).playerPortret->GetSprite(), Slot(0).fonPortret);
}

// The flag is cleared before Chat() because the client is requested while the chat starts. Calls
// that would reach the service must then do nothing, yet the channel name still changes.
TEST_F(ChatTest, WithoutAClientEverythingIsHarmless) {
    makesClients_ = false;
    ChatManager& chat = Chat();
    chat.textMessage->SetText("hello");
    chat.SendPublic();
    chat.InviteNewFriend("Boris");
    chat.ChangeChannel("Room1");
    chat.OutChat();
    Advance(4);
    EXPECT_EQ(chat.Client(), nullptr);
    EXPECT_EQ(chat.nameChannel, "Room1");
}

// Opening the chat again sends a status right away, which is why the count is taken a second time
// after the two calls. From there 9.2 seconds hold three intervals of 3 seconds; a second routine
// running beside the first would push the count above three.
TEST_F(ChatTest, ConnectsAsTheCharacterOnTheSectorChannelAndSendsItsStatusEvery3Seconds) {
    ChatManager& chat = Chat();
    EXPECT_EQ(client_->userId, "Anna");
    EXPECT_EQ(chat.nameChannel, "Sector13");
    EXPECT_EQ(client_->subscribed, std::vector<std::string>{"Sector13"});
    const auto regular = [this] {
        return std::count_if(client_->statuses.begin(), client_->statuses.end(),
                             [](const auto& s) { return s.first == ChatManager::kStatusRegular; });
    };
    const auto before = regular();
    // Reopening (after a pause, say) adds no second status routine.
    chat.OpenChat();
    chat.OpenChat();
    const auto reopened = regular();
    Advance(9.2);
    EXPECT_EQ(regular() - reopened, 3);
    EXPECT_GT(reopened, before);
}

TEST_F(ChatTest, ThePublicViewHoldsTheLast20Lines) {
    ChatManager& chat = Chat(false);
    chat.AddLineToText("first");
    EXPECT_EQ(chat.chatText->Text(), std::string(19, '\n') + "first");
    for (int i = 2; i <= 25; ++i) chat.AddLineToText("line " + std::to_string(i));
    ASSERT_EQ(chat.Lines().size(), 20u);
    EXPECT_EQ(chat.Lines().front(), "line 6");
    EXPECT_EQ(chat.Lines().back(), "line 25");
}

// The log's object is still inactive while these lines are written, so they have to be kept
// elsewhere and handed over once it shows, oldest first.
TEST_F(ChatTest, TheChatLogShowsTheLinesWrittenBeforeItWasShown) {
    ChatManager& chat = Chat(false);
    ASSERT_FALSE(chat.chatLog->ActiveSelf());
    Advance(ChatManager::kOpenDelay);  // the channel opens and the log over the play field shows
    ASSERT_TRUE(chat.chatLog->ActiveSelf());
    Frame();
    EXPECT_EQ(ChatLog::Instance()->ShownLines(),
              (std::vector<std::string>{L::Localize("Communication.Launching"), L::Localize("Communication.OpenChat"),
                                        L::Localize("Communication.SectorChannel") + " [Sector13]"}));
}

// Lines waiting for the log obey the same limit as the visible ones: of 25 messages, 1 to 5 drop
// out.
TEST_F(ChatTest, TheChatLogHoldsOnlyTheLast20LinesBeforeItIsShown) {
    ChatManager& chat = Chat(false);
    for (int i = 1; i <= 25; ++i) chat.OnGetMessages(chat.nameChannel, {"Eve"}, {"line " + std::to_string(i)});
    Advance(ChatManager::kOpenDelay);
    Frame();
    const std::vector<std::string> shown = ChatLog::Instance()->ShownLines();
    ASSERT_EQ(shown.size(), 20u);
    // The "<" begins the markup that follows the message, so the match covers the whole number and
    // not just its first digit.
    EXPECT_NE(shown.front().find("(Eve): line 6<"), std::string::npos) << shown.front();
    EXPECT_NE(shown.back().find("(Eve): line 25<"), std::string::npos) << shown.back();
}

// Each private line ends with a line break, so 20 breaks mean 20 lines: notes 6 to 25.
TEST_F(ChatTest, ThePrivateLinesKeepTheLast20) {
    ChatManager& chat = Chat();
    for (int i = 1; i <= 25; ++i) chat.OnPrivateMessage("Boris", "Anna", "note " + std::to_string(i));
    const std::string shown = chat.privateText->Text();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 20) << shown;
    EXPECT_EQ(shown.find("note 5."), std::string::npos);
    EXPECT_NE(shown.find("Boris: note 6."), std::string::npos);
    EXPECT_NE(shown.find("Boris: note 25."), std::string::npos);
}

// An opening bracket from another player turns into <lt>, in the name as well as in the text, so
// no tag can form; the closing bracket stays as it is. "<b>Eve" therefore becomes "<lt>b>Eve".
TEST_F(ChatTest, MarkupFromOthersShowsAsTypedAndTheOwnCopyNamesTheAddressee) {
    ChatManager& chat = Chat();
    chat.OnGetMessages(chat.nameChannel, {"<b>Eve"}, {"<color=red>hi</color>"});
    EXPECT_NE(chat.Lines().back().find("(<lt>b>Eve): <lt>color=red>hi<lt>/color>"), std::string::npos);

    // With userName changed, a message from Anna still counts as the player's own, so that
    // decision must not rest on userName. For an own message the second argument is the addressee.
    chat.userName = "Someone else";
    chat.OnPrivateMessage("Anna", "Boris", "see you");
    EXPECT_NE(chat.privateText->Text().find("=>Boris: see you"), std::string::npos);
}

/// The chat beside the game's room connection, over a loopback room server.
class ChatRoomTest : public testing_support::RoomTest<ChatTest> {
protected:
    ChatRoomTest() {
        UseRooms(assets_);
        scene_->CreateObject("Connection").AddComponent<RoomConnection>();
    }
};

// The room server must be ready before a room can be created. Whoever creates the room is its
// master, and the chat takes the Teamleader status from that.
TEST_F(ChatRoomTest, JoiningARoomLeavesTheSectorsChannelForTheRoomsAndMakesTheMasterTeamLeader) {
    ChatManager& chat = Chat();
    ASSERT_EQ(client_->subscribed, std::vector<std::string>{"Sector13"});
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("Sector13957", {}));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    Advance(5.5);  // the join routine moves the chat once the room's scene has settled
    EXPECT_EQ(chat.nameChannel, "Sector13957");
    EXPECT_EQ(client_->unsubscribed, std::vector<std::string>{"Sector13"});
    EXPECT_EQ(client_->subscribed.back(), "Sector13957");
    EXPECT_EQ(chat.status, ChatManager::Teamleader);
    // Public text goes to the current channel, so this proves that sending moved to the room along
    // with the subscription.
    chat.textMessage->SetText("here");
    chat.SendPublic();
    EXPECT_EQ(client_->published.back(), std::make_pair(std::string("Sector13957"), std::string("here")));
}

// ---- friends ----

TEST_F(ChatTest, TheCharactersFriendsAreWatchedFromTheConnection) {
    // A name's position in the record is its slot: Boris at index 1 lands in Slot(1). Empty
    // entries stand for free slots and are not passed to the client. The record is filled before
    // Chat(), which reads it while starting.
    record_->Friends = std::vector<std::string>{"", "Boris", ""};
    ChatManager& chat = Chat();
    EXPECT_EQ(client_->friends, std::vector<std::string>{"Boris"});
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, StatusOf("Sector13", 4, 0));
    EXPECT_TRUE(Slot(1).online);
    EXPECT_EQ(Slot(1).level, 4);
}

// The slot receives a status before it has started, and its start then overwrites the text with
// the plain name.
TEST_F(ChatTest, AFriendsStatusHeardBeforeTheWindowFirstOpensShowsOnceItDoes) {
    record_->Friends = std::vector<std::string>{"", "Boris", ""};
    ChatManager& chat = Chat(true, false);
    const std::string status = StatusOf("Sector13", 4, 0);
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, status);
    Slot(1).Owner().SetActive(true);  // the window opens: the slot starts and shows the plain name
    Frame();
    // The repeated string must not be skipped as unchanged here, or the slot would keep the plain
    // name without its level until the friend's status differed.
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, status);  // the same string, 3 s later
    EXPECT_NE(Slot(1).nameFriendText->Text().find("Boris(4)"), std::string::npos) << Slot(1).nameFriendText->Text();
}

// The three refused names are an empty one, the player's own and that of a friend in another slot,
// so the duplicate check has to look beyond the slot being used.
TEST_F(ChatTest, AFriendRequestGoesOnlyToAnotherPlayerWhoIsNoFriendYet) {
    Chat();
    Slot(0).AddFriendInvite("Boris");
    for (const std::string name : {"", "Anna", "Boris"}) {
        Slot(1).namePlayer->SetText(name);
        Slot(1).InviteFriend();
    }
    EXPECT_TRUE(client_->privates.empty());
    Slot(1).namePlayer->SetText("Carl");
    Slot(1).InviteFriend();
    EXPECT_EQ(client_->privates.back(), std::make_pair(std::string("Carl"), std::string("%invtFr")));
    EXPECT_TRUE(Slot(1).nameFriend.empty());  // the slot waits for the answer
}

// A confirmation counts when a request to that player is pending. Mallory was never asked, so the
// message changes nothing; Carl's fills the requesting slot, is written to the character's record
// and makes the client watch him.
TEST_F(ChatTest, OnlyTheAnswerToOwnRequestMakesAFriend) {
    ChatManager& chat = Chat();
    chat.OnPrivateMessage("Mallory", "Anna", "%confrFr");
    EXPECT_FALSE(chat.CheckFriend("Mallory"));

    Slot(0).namePlayer->SetText("Carl");
    Slot(0).InviteFriend();
    chat.OnPrivateMessage("Carl", "Anna", "%confrFr");
    EXPECT_EQ(Slot(0).nameFriend, "Carl");
    EXPECT_EQ(record_->Friends, (std::vector<std::string>{"Carl", "", ""}));
    EXPECT_EQ(client_->friends, std::vector<std::string>{"Carl"});
    // A second confirmation is no second friend.
    chat.OnPrivateMessage("Carl", "Anna", "%confrFr");
    EXPECT_TRUE(Slot(1).nameFriend.empty());
}

// The sender is already in a slot, so the answer goes out without asking the player. Using Slot(2)
// shows that the search goes past the first slot.
TEST_F(ChatTest, ARequestFromAFriendIsConfirmedAtOnce) {
    ChatManager& chat = Chat();
    Slot(2).AddFriendInvite("Boris");
    chat.OnPrivateMessage("Boris", "Anna", "%invtFr");
    EXPECT_EQ(client_->privates.back(), std::make_pair(std::string("Boris"), std::string("%confrFr")));
}

// Too few fields reject the string as a whole, while a bad number costs just its own value: the
// level falls back to 0 and the location, name and head of the same string are still used.
TEST_F(ChatTest, AStatusStringWithTooFewFieldsOrABadNumberIsLoggedAndFallsBack) {
    Chat();
    FriendBlock& slot = Slot(0);
    // One field short: the code and five values, with no head at the end.
    slot.ParseStatInfo("%/infsts%Sector13%Boris%3%Stalker%0");
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"ParseStatInfo: Parsed data is incomplete. Expected at least 7 elements."});
    EXPECT_EQ(slot.nickName, "?");

    // The spaces around the sector are trimmed, and the bracket in the name is escaped as in chat
    // lines.
    slot.ParseStatInfo("%/infsts% Sector13 %<b>Boris%x%Stalker%zz%head_0");
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"ParseStatInfo: Invalid level value: 'x'",
                                                      "ParseStatInfo: Invalid status value: 'zz'"}));
    EXPECT_EQ(slot.location, "Sector13");
    EXPECT_EQ(slot.level, 0);
    EXPECT_EQ(slot.nameFriendText->Text().rfind("<lt>b>Boris(0)\n", 0), 0u);
    EXPECT_EQ(slot.playerPortret->GetSprite(), LoadResources::defaultSkinResources().HeadSkin.at(0));
}

// A head name must be "head_" and a valid index written without extra digits. With n heads the
// last is head_(n-1), so head_n is already refused, as are a leading zero, a minus sign and a
// path.
TEST_F(ChatTest, OnlyTheKnownHeadsShowAsPortraits) {
    const auto& heads = LoadResources::defaultSkinResources().HeadSkin;
    ASSERT_GE(heads.size(), 2u);
    EXPECT_EQ(FriendBlock::HeadSprite("head_1"), heads[1]);
    const std::string beyond = "head_" + std::to_string(heads.size());
    for (const std::string& name : {beyond, std::string("../menu/logo"), std::string("head_01"), std::string(""),
                                    std::string("head_-1"), std::string("Голова 0")})
        EXPECT_EQ(FriendBlock::HeadSprite(name), nullptr) << name;

    Chat();
    Slot(0).AddFriendInvite("Boris");
    Slot(0).ParseStatInfo(StatusOf("Sector13", 2, 0, "head_1"));
    EXPECT_EQ(Slot(0).playerPortret->GetSprite(), heads[1]);
    // An unknown head must put the empty portrait back; otherwise the friend would go on showing
    // head_1 from the string before.
    Slot(0).ParseStatInfo(StatusOf("Sector13", 2, 0, "art/ui/kit:slot"));
    EXPECT_EQ(Slot(0).playerPortret->GetSprite(), Slot(0).fonPortret);
}

// Two requests are open at the same time, so each popup has to remember its own sender; one shared
// "last sender" would send the answer for Boris to Carl.
TEST_F(ChatTest, EachPopupAnswersItsOwnSender) {
    // The messenger is reached through a static instance, so it is reset on both sides of the test
    // to keep popups of other tests out.
    Messenger::ResetForTests();
    engine::Instantiate("templates/popups/messenger.json", *scene_);
    ChatManager& chat = Chat();
    chat.OnPrivateMessage("Boris", "Anna", "%invtFr");
    chat.OnPrivateMessage("Carl", "Anna", "%invtFr");
    const auto popups = ShownChildren(Messenger::Instance()->Owner(), "ConfirmationPopup");
    ASSERT_EQ(popups.size(), 2u);
    // Finds the popup by its title, so the test does not depend on the order in which popups are
    // listed.
    const auto boris = std::ranges::find_if(popups, [](const engine::SceneObject* popup) {
        return TextAt(*popup, "Window/TitleBar/Title") == "от: Boris";
    });
    ASSERT_NE(boris, popups.end());
    Click(**boris, "Window/Buttons/Second");
    EXPECT_TRUE(chat.CheckFriend("Boris"));
    EXPECT_FALSE(chat.CheckFriend("Carl"));
    EXPECT_EQ(client_->privates.back(), std::make_pair(std::string("Boris"), std::string("%confrFr")));
    Messenger::ResetForTests();
}

// The button is decided from the status the slot already holds, before the new string is read, so
// it lags one string behind: Looting, Fighting, Looting give hidden, shown, hidden.
TEST_F(ChatTest, TheInviteButtonFollowsThePreviousStatusString) {
    ChatManager& chat = Chat();
    chat.status = ChatManager::Teamleader;
    Slot(0).AddFriendInvite("Boris");
    const std::string ready = StatusOf("Sector13", 3, ChatManager::Looting);
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, ready);
    EXPECT_FALSE(Slot(0).addInGrButton->ActiveSelf());  // the first string is read after the check
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, StatusOf("Sector13", 3, ChatManager::Fighting));
    EXPECT_TRUE(Slot(0).addInGrButton->ActiveSelf());
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, ready);
    EXPECT_FALSE(Slot(0).addInGrButton->ActiveSelf());  // the fighting one counted now
}

// Going offline has to forget the last string; if it were still remembered, the identical one sent
// after the return would pass as no change and the friend would stay offline.
TEST_F(ChatTest, AFriendWhoLeftAndCameBackWithTheSameStringIsOnlineAgain) {
    ChatManager& chat = Chat();
    Slot(0).AddFriendInvite("Boris");
    const std::string same = StatusOf("Sector13", 3, 0);
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, same);
    chat.OnStatusUpdate("Boris", 0, false, "");
    EXPECT_FALSE(Slot(0).online);
    chat.OnStatusUpdate("Boris", ChatManager::kStatusRegular, true, same);
    EXPECT_TRUE(Slot(0).online);
    EXPECT_NE(Slot(0).nameFriendText->Text().find("Boris(3)"), std::string::npos);

    // Deleting clears the slot's online mark and also ends the watch at the client.
    Slot(0).DeleteFriend();
    EXPECT_FALSE(Slot(0).online);
    EXPECT_TRUE(client_->friends.empty());
    // Waits past one 3-second interval so that the online counter has been refreshed.
    Advance(3.2);
    EXPECT_EQ(chat.numFriendOnlineText->Text(), "0");
}

// ---- group invitations ----

TEST_F(ChatTest, TheTeamLeaderInvitesOnceInTenSeconds) {
    // A sent invitation blocks further ones for ten seconds. Of the leader's taps, the first
    // sends, the one right after it and the one at 9 seconds do nothing, and the one at 10.1
    // seconds sends again, so refused taps do not extend the wait.
    ChatManager& chat = Chat();
    // The invitation carries the current channel name, which is how the friend learns the room to
    // join.
    chat.nameChannel = "Sector13957";
    Slot(0).AddFriendInvite("Boris");
    Slot(0).AddInGroupPlayer();
    EXPECT_TRUE(client_->privates.empty());  // only a team leader invites
    Advance(10.1);
    chat.status = ChatManager::Teamleader;
    Slot(0).AddInGroupPlayer();
    Slot(0).AddInGroupPlayer();
    Advance(9);
    Slot(0).AddInGroupPlayer();
    ASSERT_EQ(client_->privates.size(), 1u);
    EXPECT_EQ(client_->privates[0], std::make_pair(std::string("Boris"), std::string("%initGr%Sector13957")));
    Advance(1.1);
    Slot(0).AddInGroupPlayer();
    EXPECT_EQ(client_->privates.size(), 2u);
}

// Three conditions must hold together: the sender is a friend, the code is followed by a room
// name, and the player's status is not one of the busy ones. The room is then kept in team until
// the invitation is answered.
TEST_F(ChatTest, AnInvitationIsTakenOnlyFromAFriendWithARoomWhileFree) {
    ChatManager& chat = Chat();
    Slot(0).AddFriendInvite("Boris");
    chat.OnPrivateMessage("Mallory", "Anna", "%initGr%Trap");
    chat.OnPrivateMessage("Boris", "Anna", "%initGr%");
    EXPECT_EQ(chat.team, "");
    // The status is the one thing that differs from the accepted call further down, so a refusal
    // here is due to it alone.
    for (const int busy : {ChatManager::Teamleader, ChatManager::Wounded, ChatManager::InBar}) {
        chat.status = busy;
        chat.OnPrivateMessage("Boris", "Anna", "%initGr%Sector13957");
        EXPECT_EQ(chat.team, "") << busy;
    }
    chat.status = ChatManager::Looting;
    chat.OnPrivateMessage("Boris", "Anna", "%initGr%Sector13957");
    EXPECT_EQ(chat.team, "Sector13957");
    EXPECT_TRUE(chat.privateText->Text().empty());  // codes are no texts for the reader
}

// Accepting replaces the whole client and does not just switch channels: the old one says goodbye
// and disconnects, and a new one connects and opens on the room's channel after the usual delay.
TEST_F(ChatTest, AnAcceptedInvitationLeavesTheSectorAndReopensTheChatOnTheRoomsChannel) {
    Messenger::ResetForTests();
    engine::Instantiate("templates/popups/messenger.json", *scene_);
    ChatManager& chat = Chat();
    Slot(0).AddFriendInvite("Boris");
    chat.OnPrivateMessage("Boris", "Anna", "%initGr%Sector13957");
    const auto popups = ShownChildren(Messenger::Instance()->Owner(), "ConfirmationPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(TextAt(*popups[0], "Window/Text").find("Sector13957"), std::string::npos)
        << "the popup names the inviting room";
    // Keeps the old client's address, because the factory points client_ at the new one. Once
    // frames run again it is compared but no longer read through, as the service may have
    // destroyed the old client.
    FakeChatClient* sector = client_;
    Click(*popups[0], "Window/Buttons/Second");
    // The old connection leaves the sector, telling the friends, and ends.
    EXPECT_EQ(sector->unsubscribed, std::vector<std::string>{"Sector13"});
    // The farewell is the bare channel name and not a full status string.
    EXPECT_EQ(sector->statuses.back(), std::make_pair(ChatManager::kStatusRegular, std::string("Sector13")));
    EXPECT_FALSE(sector->connected);
    EXPECT_TRUE(chat.team.empty());

    Frame();  // the new client connects
    Frame();
    ASSERT_NE(client_, sector);
    EXPECT_EQ(client_->userId, "Anna");
    // Connecting does not subscribe yet; the room's channel follows after kOpenDelay.
    EXPECT_TRUE(client_->subscribed.empty());
    Advance(ChatManager::kOpenDelay);
    EXPECT_EQ(client_->subscribed, std::vector<std::string>{"Sector13957"});
    EXPECT_EQ(chat.textStatus->Text(), "[Sector13957]");
    Messenger::ResetForTests();
}

}  // namespace
}  // namespace greyfen::chat_test
