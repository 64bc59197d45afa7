// Co-op in play: one player goes online, a second joins and stands beside the first; each sees what the other
// does on its own screen: the other's aim, shots and muzzle flash, emote, change of clothes, and what it says
// (reloading, a jammed rifle, no rounds left). The guest plays with its own HUD (the quick panel, the bag, the
// reload button), and after leaving and a restart its save holds the bag as it left it.
#include "coop.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

using coop::json;

/// Where the camp's training dummy can be shot from: a few steps east of it, on open ground west of the camp's
/// save zone.
constexpr const char* kFiringPlace = "114,-83.2";

class CoopSee : public coop::Crew {
protected:
    int Number(std::size_t member) { return Online(member)["local"].get<int>(); }

    /// A player's online character as the member sees it, by its network view (the characters share their
    /// names); fails when it sees none.
    std::string CharacterPath(std::size_t member, int owner) {
        const json online = Online(member);
        for (const json& view : online["views"])
            if (view["template"] == "online_player" && view["owner"] == owner)
                return "view:" + std::to_string(view["id"].get<std::int64_t>());
        throw pilot::CrewError(crew_.Name(member) + " sees no character of player " + std::to_string(owner));
    }

    glm::vec2 PositionOf(std::size_t member, const std::string& path) {
        const json object = crew_.State(member, "object " + path);
        return {object["position"][0].get<float>(), object["position"][1].get<float>()};
    }

    /// The texts that the member shows below an object, each on one line (a bubble breaks its lines at spaces).
    std::vector<std::string> TextsUnder(std::size_t member, const std::string& object) {
        const std::string path = crew_.State(member, "object " + object)["path"];
        const auto lines = crew_.Send(member, "texts");
        std::vector<std::string> found;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const json text = json::parse(lines[i]);
            if (text["path"].get<std::string>().rfind(path + "/", 0) != 0) continue;
            std::string shown = text["text"];
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            found.push_back(shown);
        }
        return found;
    }

    /// Steps the crew until the member shows the text over the character at the path.
    void WaitForSpeech(std::size_t member, const std::string& path, const std::string& text) {
        SCOPED_TRACE(crew_.Name(member) + " hears \"" + text + "\" over " + path);
        for (double waited = 0;; waited += 0.1) {
            const auto texts = TextsUnder(member, path);
            if (std::find(texts.begin(), texts.end(), text) != texts.end()) return;
            if (waited >= coop::kSoon) {
                ADD_FAILURE() << "not shown; the texts there: " << ::testing::PrintToString(texts);
                return;
            }
            crew_.Step(0.1);
        }
    }

    /// The muzzle flash of the weapon in the hands of the character at the path, as the member sees it; it moves
    /// to the muzzle of each weapon taken in the hands.
    std::string FlashOf(std::size_t member, const std::string& character) {
        const std::string path = crew_.State(member, "object " + character)["path"];
        for (const json& found : crew_.State(member, "find MuzzleFlash"))
            if (const std::string at = found; at.rfind(path + "/", 0) == 0) return character + at.substr(path.size());
        throw pilot::CrewError(crew_.Name(member) + " sees no muzzle flash on " + path);
    }

    /// Walks out of the camp's save zone to the firing place and takes the rifle from the quick panel there.
    void ToTheFiringPlace(std::size_t member) {
        Do(member, std::string("walk ") + kFiringPlace + " 15 0.8");
        Do(member, "tap QuickPanels/Weapons/Main0/Button");
        crew_.Step(kWeaponChange);
    }

    static constexpr double kWeaponChange = 2.5;

    /// How often the member has started a sound clip of that name, in whichever sound folder.
    int Heard(std::size_t member, const std::string& clip) {
        int heard = 0;
        const json started = crew_.State(member, "sounds");
        for (const auto& [name, count] : started.items())
            if (name == clip || (name.size() > clip.size() && name.ends_with("/" + clip))) heard += count.get<int>();
        return heard;
    }
};

TEST_F(CoopSee, TheJoinerStandsBesideTheMasterAndEachSeesTheOtherAimShootEmoteDressAndSpeak) {
    const std::size_t host = Player("Host", 611), guest = Player("Guest", 622);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    const int hostNumber = Number(host), guestNumber = Number(guest);
    crew_.Step(7);  // the joiner's wait before it is placed beside the master

    // --- The joiner stands beside the master, as each of them sees the two.
    for (std::size_t member : {host, guest}) {
        SCOPED_TRACE(crew_.Name(member) + " sees the two");
        const glm::vec2 master = PositionOf(member, CharacterPath(member, hostNumber));
        const glm::vec2 joiner = PositionOf(member, CharacterPath(member, guestNumber));
        // Placed one unit east and north of the master (1.41 away); touching bodies push each other a little.
        EXPECT_LT(glm::distance(master, joiner), 2.0f);
    }

    // --- The host turns west, then east: the guest's copy of it turns as its own doll does. The copy's aim point
    // follows the move that it hears for as long as it hears it, so the push lasts in the time of both, the guest
    // running beside the host as another player's game does.
    const std::string hostOnHost = CharacterPath(host, hostNumber), hostOnGuest = CharacterPath(guest, hostNumber);
    for (const int east : {-1, 1}) {
        SCOPED_TRACE(east < 0 ? "west" : "east");
        Do(host, "stick " + std::to_string(east) + " 0 0");
        crew_.Step(0.4);
        Do(host, "stick release");
        const float own = crew_.State(host, "object " + hostOnHost + "/Doll")["scale"][0].get<float>();
        EXPECT_EQ(own > 0, east > 0) << "the host's own doll did not turn";
        crew_.WaitUntil(
            guest, "object " + hostOnGuest + "/Doll",
            [&](const json& doll) { return (doll["scale"][0].get<float>() > 0) == (own > 0); }, coop::kSoon);
    }

    // --- The host waves from the HUD's emote button: the guest's copy waves too.
    Do(host, "tap EmoteButton");
    Do(host, "tap EmoteButton/Choices/Hi");
    crew_.WaitUntil(
        guest, "animator " + hostOnGuest + "/Doll", [](const json& animator) { return animator["state"] == "Hi"; },
        coop::kSoon);
    crew_.Step(2.5);

    // --- Both take their rifles from the quick panel and fire at the camp's dummy: each hears the other's shots.
    for (std::size_t member : {host, guest}) ToTheFiringPlace(member);
    crew_.Step(2.5);
    for (const auto& [shooter, watcher] : {std::pair{host, guest}, std::pair{guest, host}}) {
        SCOPED_TRACE(crew_.Name(watcher) + " hears " + crew_.Name(shooter) + " shoot");
        const int heardBefore = Heard(watcher, "rifle_shot"), firedBefore = Heard(shooter, "rifle_shot");
        Do(shooter, "stick -0.3 0 0");
        Do(shooter, "hold FireButton");
        crew_.Step(1.2);
        Do(shooter, "release FireButton");
        Do(shooter, "stick release");
        const int fired = Heard(shooter, "rifle_shot") - firedBefore;
        EXPECT_GE(fired, 2) << "the shooter did not fire";
        for (double waited = 0; Heard(watcher, "rifle_shot") - heardBefore < fired && waited < coop::kSoon;
             waited += 0.1)
            crew_.Step(0.1);
        EXPECT_EQ(Heard(watcher, "rifle_shot") - heardBefore, fired);
    }

    // --- Each reloads with the HUD's button: "Reloading!" shows over that character on both screens.
    crew_.Step(0.5);
    for (const auto& [speaker, number] : {std::pair{host, hostNumber}, std::pair{guest, guestNumber}}) {
        SCOPED_TRACE(crew_.Name(speaker) + " reloads");
        const int reloadsBefore = Heard(speaker == host ? guest : host, "reloadGP");
        Do(speaker, "tap ReloadButton");
        for (std::size_t member : {host, guest}) WaitForSpeech(member, CharacterPath(member, number), "Reloading!");
        EXPECT_GT(Heard(speaker == host ? guest : host, "reloadGP"), reloadsBefore) << "the reload was not heard";
        crew_.Step(2.5);
    }

    // --- The host takes its helmet off in the bag window: the guest's copy goes bareheaded.
    const std::string helmet = "/Doll/Pelvis/Torso/Head/Helmet";
    ASSERT_EQ(crew_.State(guest, "sprite " + hostOnGuest + helmet)["shown"], true);
    Do(host, "tap InventoryButton");
    Do(host, "tap Tabs/Inventory");
    Do(host, "drag Slots/Helmet Bag/Cells/Cell21");
    Do(host, "tap Device/Close");
    EXPECT_EQ(crew_.State(host, "sprite " + hostOnHost + helmet)["shown"], false) << "the host still wears it";
    crew_.WaitUntil(
        guest, "sprite " + hostOnGuest + helmet, [](const json& sprite) { return sprite["shown"] == false; },
        coop::kSoon);

    // --- And puts it on again: the guest's copy wears the same helmet.
    Do(host, "tap InventoryButton");
    Do(host, "tap Tabs/Inventory");
    Do(host, "drag Bag/Cells/Cell21 Slots/Helmet");
    Do(host, "tap Device/Close");
    const json worn = crew_.State(host, "sprite " + hostOnHost + helmet);
    ASSERT_EQ(worn["shown"], true) << "the host did not put it on";
    crew_.WaitUntil(
        guest, "sprite " + hostOnGuest + helmet,
        [&](const json& sprite) { return sprite["shown"] == true && sprite["sprite"] == worn["sprite"]; }, coop::kSoon);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopSee, EachSeesTheOthersMuzzleFlashJamAndEmptyBagOverItsCharacter) {
    const std::size_t host = Player("Host", 655), guest = Player("Guest", 666);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    const int hostNumber = Number(host);
    crew_.Step(7);
    for (std::size_t member : {host, guest}) ToTheFiringPlace(member);
    crew_.Step(2.5);
    const std::string hostOnGuest = CharacterPath(guest, hostNumber);
    const auto fire = [&](bool held) {
        Do(host, held ? "stick -0.3 0 0" : "stick release");
        Do(host, held ? "hold FireButton" : "release FireButton");
    };

    // --- The host fires a sound rifle: the flash shows at the muzzle of the guest's copy of it.
    Do(host, "prepare wear=100");  // a rifle in good repair never jams
    const std::string flash = FlashOf(guest, hostOnGuest);
    fire(true);
    crew_.WaitUntil(
        guest, "sprite " + flash, [](const json& sprite) { return sprite["alpha"].get<float>() > 0; }, coop::kSoon);
    fire(false);
    crew_.Step(1);

    // --- A worn-out rifle jams: "Jammed!" over the host on both screens.
    Do(host, "prepare wear=5");
    fire(true);
    for (std::size_t member : {host, guest})
        WaitForSpeech(member, CharacterPath(member, hostNumber), "Jammed! Clear it and fire again.");
    fire(false);
    crew_.Step(2.5);

    // --- The host drops all its rifle rounds and reloads: "No ammo" over it on both screens.
    Do(host, "tap InventoryButton");
    Do(host, "tap Tabs/Inventory");
    ASSERT_EQ(crew_.State(host, "player")["bag"][0], "ammo_r56 x60");
    Do(host, "tap Bag/Cells/Cell00");
    Do(host, "tap ItemTooltip/Window/Buttons/Drop");
    Do(host, "tap DropDialog/Dialog/Window/Buttons/All");
    Do(host, "tap Device/Close");
    ASSERT_EQ(crew_.State(host, "player")["bag"][0], "") << "the rounds are still in the bag";
    Do(host, "tap ReloadButton");
    for (std::size_t member : {host, guest})
        WaitForSpeech(member, CharacterPath(member, hostNumber), "No rounds for this one.");
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopSee, TheGuestsQuickPanelBagAndReloadWorkAndItsSaveKeepsItsItemsAfterLeavingAndARestart) {
    const std::size_t host = Player("Host", 633), guest = Player("Guest", 644);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(7);

    // --- The guest opens its bag and puts the hardtack into the quick-use row, then eats one from the HUD.
    Do(guest, "tap InventoryButton");
    Do(guest, "tap Tabs/Inventory");
    ASSERT_EQ(crew_.State(guest, "player")["bag"][3], "hardtack x2");
    Do(guest, "drag Bag/Cells/Cell03 QuickUse/Cells/Cell0");
    Do(guest, "tap Device/Close");
    EXPECT_EQ(crew_.State(guest, "player")["quick"][0]["id"], "hardtack");
    Do(guest, "tap QuickPanels/Usable/Cell0/Button");
    crew_.WaitUntil(
        guest, "player", [](const json& bag) { return bag["quick"][0].is_object() && bag["quick"][0]["amount"] == 1; },
        coop::kSoon);

    // --- The rifle from the quick panel, a few shots at the dummy, and the HUD's reload button.
    ToTheFiringPlace(guest);
    crew_.Step(2.5);
    Do(guest, "stick -0.3 0 0");
    Do(guest, "hold FireButton");
    crew_.Step(1.2);
    Do(guest, "release FireButton");
    Do(guest, "stick release");
    crew_.Step(0.5);
    const auto rifle = [&](std::size_t member) {
        const json bag = crew_.State(member, "player");
        for (const json& cell : bag["worn"])
            if (cell["holds"].is_object() && cell["holds"]["id"] == "rusty_reed") return cell["holds"];
        throw pilot::CrewError("the guest wears no rifle");
    };
    ASSERT_LT(rifle(guest)["rounds"], rifle(guest)["maxRounds"]) << "the guest did not fire";
    Do(guest, "tap ReloadButton");
    crew_.Step(2.5);
    EXPECT_EQ(rifle(guest)["rounds"], rifle(guest)["maxRounds"]) << "the reload did not fill the magazine";
    const json kept = crew_.State(guest, "player");
    EXPECT_NE(kept["bag"][0], "ammo_r56 x60") << "the reload took no rounds from the bag";

    // --- The guest leaves the room and its game is closed and started again on the same data.
    Do(guest, "tap InventoryButton");
    Do(guest, "tap Tabs/Online");
    Do(guest, "tap OnlineTab/Leave");
    crew_.Step(6);
    EXPECT_EQ(crew_.Quit(guest), 0);
    const std::size_t again = Player("Guest", 644, "");
    crew_.Step(2);
    Do(again, "tap Card0");
    // In the sector once every worn item is on; the bag's cells fill in the frames after.
    crew_.WaitUntil(
        again, "player", [&](const json& player) { return player["worn"].size() == kept["worn"].size(); }, 60);
    crew_.Step(3);
    const json back = crew_.State(again, "player");
    EXPECT_EQ(back["bag"], kept["bag"]);
    EXPECT_EQ(back["worn"], kept["worn"]);
    EXPECT_EQ(rifle(again)["rounds"], rifle(again)["maxRounds"]);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
