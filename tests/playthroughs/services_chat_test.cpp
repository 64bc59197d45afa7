// The radio in play: two game processes on a real server, each with its stalker in the Reed Flats and the radio
// set to start by itself. They talk on the sector's channel and privately, with markup shown exactly as typed;
// one asks the other to be friends from the radio tab and the other accepts in the popup; each slot then shows
// the friend's name, level and status, which changes as the friend dies, comes back and makes a room. The team
// leader invites the friend from the slot, the friend accepts the popup and ends up in the same room, and both
// talk on the room's channel.
#include "coop.h"

#include "engine/render/text/rich_text.h"
#include "engine/render/text/utf8.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using coop::json;

constexpr const char* kWindow = "PDACanvas/Device/Windows/Chat/ChatWindow/";
/// What a player types, markup and all; every bit of it must reach the other's screen as typed.
constexpr const char* kMarkup = "<color=red>x</color> <b>bold <lt>";
/// The camp's edge, away from the save zone, where hunger and thirst can kill.
constexpr const char* kDeathPlace = "114,-84";

class ServicesChat : public coop::Crew {
protected:
    /// A stalker in the Reed Flats whose radio starts by itself: the switch is set in the settings tab, and it
    /// acts from the next start of the game.
    std::size_t RadioPlayer(const std::string& name, std::uint64_t seed) {
        const std::size_t first = Player(name, seed);
        Do(first, "tap InventoryButton");
        Do(first, "tap Tabs/Settings");
        Do(first, "tap ChatSettings/Autoconnect");
        EXPECT_EQ(crew_.Quit(first), 0);
        return Returning(name, seed);
    }

    /// The member's radio tab, open on its channel once the radio is connected.
    void OpenRadio(std::size_t member) {
        WaitFor(
            member, "the HUD", [&] { return Reachable(member, "ControlCanvas/InventoryButton"); }, 30);
        Do(member, "tap InventoryButton");
        WaitFor(
            member, "the radio tab to become usable", [&] { return Reachable(member, "Tabs/Chat"); }, 30);
        Do(member, "tap Tabs/Chat");
    }

    void TypeInto(std::size_t member, const std::string& field, const std::string& text) {
        Do(member, "tap " + field);
        Do(member, "type \"" + text + "\"");
    }

    /// What the member's screen shows of the texts whose path holds the words: the characters drawn, with the
    /// markup read as the text renders it, the texts joined by " | ".
    std::string Screen(std::size_t member, const std::string& path) {
        const auto lines = crew_.Send(member, "texts");
        std::string shown;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const json text = json::parse(lines[i]);
            if (text["path"].get<std::string>().find(path) == std::string::npos) continue;
            if (!shown.empty()) shown += " | ";
            for (const engine::TextRun& run : engine::ParseRichText(text["text"].get<std::string>()))
                shown += engine::EncodeUtf8(run.text);
        }
        return shown;
    }

    /// Whether a control whose path ends so is shown and takes a finger.
    bool Reachable(std::size_t member, const std::string& pathEnd) {
        const auto lines = crew_.Send(member, "controls");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const json control = json::parse(lines[i]);
            if (control["path"].get<std::string>().ends_with(pathEnd)) return control["reachable"] == true;
        }
        return false;
    }

    /// Steps the crew until the condition holds; fails the test naming what was awaited otherwise.
    void WaitFor(std::size_t member, const std::string& what, const std::function<bool()>& done, double timeout) {
        for (double waited = 0; !done(); waited += 0.5) {
            if (waited >= timeout) throw pilot::CrewError(crew_.Name(member) + ": waited in vain for " + what);
            crew_.Step(0.5);
        }
    }

    /// Steps the crew until the member's screen shows the words in a text under the path; answers that text.
    std::string WaitShown(std::size_t member, const std::string& path, const std::string& words,
                          double timeout = coop::kSoon) {
        std::string shown;
        try {
            WaitFor(
                member, "\"" + words + "\" under " + path,
                [&] { return (shown = Screen(member, path)).find(words) != std::string::npos; }, timeout);
        } catch (const pilot::CrewError& error) {
            throw pilot::CrewError(std::string(error.what()) + "; the screen showed \"" + shown + "\"");
        }
        return shown;
    }

    std::string SlotState(std::size_t member) { return Screen(member, std::string(kWindow) + "Friends/Slot0/State"); }
};

TEST_F(ServicesChat, TwoPlayersTalkBecomeFriendsWatchEachOtherAndMeetInARoomByInvitation) {
    const std::size_t anna = RadioPlayer("Anna", 401);
    const std::size_t boris = RadioPlayer("Boris", 402);
    const std::string lines = std::string(kWindow) + "Lines/Text";
    for (const std::size_t member : {anna, boris}) {
        OpenRadio(member);
        WaitShown(member, std::string(kWindow) + "Channel", "[Sector13]");
        WaitShown(member, lines, "You are connected to Sector13.");
    }

    // --- The sector's channel: what one types, markup and all, the other reads exactly so.
    {
        SCOPED_TRACE("the sector's channel");
        TypeInto(anna, "ChatWindow/Message", kMarkup);
        Do(anna, "tap ChatWindow/Send");
        WaitShown(boris, lines, std::string("(Anna): ") + kMarkup);
        WaitShown(anna, lines, std::string("=>  ") + kMarkup);
    }

    // --- A private line, to the name typed as its addressee; the sender's copy names the addressee.
    {
        SCOPED_TRACE("a private line");
        TypeInto(boris, "ChatWindow/Addressee", "Anna");
        TypeInto(boris, "ChatWindow/PrivateMessage", "only for you <b>");
        Do(boris, "tap ChatWindow/SendPrivate");
        const std::string privately = std::string(kWindow) + "Private/Text";
        WaitShown(anna, privately, "Boris: only for you <b>.");
        WaitShown(boris, privately, "=>Anna: only for you <b>");
        EXPECT_EQ(Screen(anna, privately).find("=>"), std::string::npos) << "Anna sent nothing privately";
    }

    // --- Friends: Anna asks from her first slot, Boris accepts in the popup; each slot then shows the other.
    {
        SCOPED_TRACE("becoming friends");
        const std::string emptyPortrait =
            crew_.State(anna, std::string("sprite ") + kWindow + "Friends/Slot0/Portrait")["sprite"];
        TypeInto(anna, "Slot0/Input", "Boris");
        Do(anna, "tap Slot0/Add");
        EXPECT_THAT(SlotState(anna), ::testing::HasSubstr("Waiting for an answer"));
        WaitShown(boris, "ConfirmationPopup", "от: Anna");
        EXPECT_THAT(Screen(boris, "ConfirmationPopup"), ::testing::HasSubstr("wants to add you as a friend"));
        Do(boris, "tap ConfirmationPopup/Window/Buttons/Second");

        const std::string name = std::string(kWindow) + "Friends/Slot0/Name";
        WaitShown(anna, name, "Boris(1)");
        WaitShown(boris, name, "Anna(1)");
        EXPECT_EQ(WaitShown(anna, std::string(kWindow) + "Friends/Slot0/State", "(Sector13)-Looting"),
                  "(Sector13)-Looting");
        WaitShown(boris, std::string(kWindow) + "Friends/Slot0/State", "(Sector13)-Looting");
        EXPECT_NE(crew_.State(anna, std::string("sprite ") + kWindow + "Friends/Slot0/Portrait")["sprite"],
                  emptyPortrait)
            << "the friend's head shows in the portrait";
        WaitShown(anna, std::string(kWindow) + "FriendsOnline", "1");
    }

    // --- Boris dies of hunger and thirst: Anna's slot shows him wounded; back at the save point, looting.
    {
        SCOPED_TRACE("death and revive");
        Do(boris, "tap Device/Close");
        Do(boris, "walk " + std::string(kDeathPlace) + " 20");
        Do(boris, "prepare health=0.5 hunger=0 thirst=0");
        crew_.WaitUntil(
            boris, "player", [](const json& me) { return me["dead"] == true; }, 30);
        WaitShown(anna, std::string(kWindow) + "Friends/Slot0/State", "(Sector13)-Wounded");
        Do(boris, "tap RespawnPanel/Box/SavePoint");
        WaitShown(anna, std::string(kWindow) + "Friends/Slot0/State", "(Sector13)-Looting");
    }

    // --- Anna makes a room: her radio moves to the room's channel, and Boris's slot shows her as its leader.
    Do(anna, "tap Device/Close");
    const json room = GoOnlineByTab(anna, false);
    ASSERT_EQ(room["master"], true);
    const std::string roomName = room["room"].get<std::string>();
    OpenRadio(boris);  // the death closed his device
    WaitShown(boris, std::string(kWindow) + "Friends/Slot0/State", "(Sector13)-Team leader", 30);

    // --- She invites Boris from her slot; he accepts the popup and ends up in her room.
    {
        SCOPED_TRACE("the invitation");
        OpenRadio(anna);
        WaitShown(anna, std::string(kWindow) + "Channel", "[" + roomName + "]");
        WaitFor(
            anna, "the invite button", [&] { return Reachable(anna, "Slot0/Invite"); }, 30);
        Do(anna, "tap Slot0/Invite");
        Do(boris, "tap Device/Close");
        const std::string popup = WaitShown(boris, "ConfirmationPopup", "от: Anna");
        EXPECT_THAT(popup, ::testing::HasSubstr("Group invitation"));
        EXPECT_THAT(popup, ::testing::HasSubstr(roomName)) << "the popup names the inviting room";
        Do(boris, "tap ConfirmationPopup/Window/Buttons/Second");
        const json joined = WaitOnline(
            boris, [](const json& online) { return online["inRoom"] == true; }, 60);
        EXPECT_EQ(joined["room"], roomName);
        EXPECT_EQ(joined["master"], false);
        WaitPanelGone(boris);
        WaitShown(anna, std::string(kWindow) + "Friends/Slot0/State", "-In a squad", 30);
    }

    // --- The room's channel: both are on it, and what one says there the other reads.
    {
        SCOPED_TRACE("the room's channel");
        OpenRadio(boris);
        WaitShown(boris, std::string(kWindow) + "Channel", "[" + roomName + "]", 30);
        WaitShown(boris, lines, "You are connected to " + roomName + ".", 30);
        TypeInto(boris, "ChatWindow/Message", "in the room <size=200%>");
        Do(boris, "tap ChatWindow/Send");
        WaitShown(anna, lines, "(Boris): in the room <size=200%>");
    }
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
