// Loot and stores in play, in the first camp: a box by the camp is found and opened; a locked one is picked on the
// lock panel with its on-screen controls after picks have broken, and a picked lock may be a trap that goes off;
// in a room both players see the same boxes with the same contents, and one player's box stays held while another
// comes and goes. Items stored in the camp's footlocker and in the shelter's shared chest and racks are there after
// a restart; a second character finds only the shared chest and the racks filled; a game killed right after a stash
// closes neither doubles nor loses an item. The PDA's Ⓝ shop sells at full price and on sale.
#include "coop.h"
#include "hunt.h"
#include "story_progress.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using coop::json;
using hunt::At;
using hunt::Counts;
using hunt::Place;

/// The ground of the camp's box zone, west of the fire among the crates north of the west tent: its box is always
/// there for a newcomer, who comes to it from the south-east, clear of the crates.
constexpr glm::vec2 kCampBoxesLow{115.9f, -82.4f}, kCampBoxesHigh{117.1f, -81.6f};
constexpr glm::vec2 kSouthEastOfTheBoxes{118, -83.5f};
/// Where the camp's footlocker stands, and the steps from the arrival point to its front, round the fire.
constexpr glm::vec2 kFootlocker{109.9f, -75.8f};
const std::vector<glm::vec2> kToTheFootlocker = {{112, -76.6f}, {109.9f, -76.6f}};
/// A step south of the fire, clear of every store.
constexpr glm::vec2 kByTheFire{120, -79};
/// The shelter's hatch east of the camp, open once the shelter's quest is done, the steps to it from the fire
/// (north of the repairer), and where the ladder lets one down in the shelter.
const std::vector<glm::vec2> kToTheHatch = {{127, -78}, {138, -82.5f}};
constexpr int kShelterQuest = 8;
constexpr glm::vec2 kInTheShelter{18, -143.2f};
/// The shelter's stores along its south wall, and the steps to their fronts from the foot of the ladder, round
/// the dolls in the middle of the room.
constexpr glm::vec2 kSharedChest{18.0f, -154.4f}, kMainRack{7.9f, -154.6f}, kSidearmRack{28.1f, -154.6f};
const std::vector<glm::vec2> kToTheSharedChest = {{14, -146}, {14, -153.2f}, {18, -153.2f}};
const std::vector<glm::vec2> kToTheMainRack = {{14, -146}, {7.9f, -153.8f}};
const std::vector<glm::vec2> kToTheSidearmRack = {{22, -146}, {28.1f, -153.8f}};
/// A rifle and a pistol of the shop's lists, one for each kind of rack.
constexpr const char* kRifle = "reed_8";
constexpr const char* kPistol = "wren_6";

/// A seed whose first use of the camp's box finds it locked (a roll of 0 or 1 in 100). Picked at once, the lock
/// gives and the box opens; picked after the player has looked at the lock for a few seconds, the trap's roll falls
/// on the trap.
constexpr std::uint64_t kLockedBoxSeed = 6;
constexpr double kLookAtTheTrappedLock = 3.75;

std::string BagCell(std::size_t cell) {
    char name[32];
    std::snprintf(name, sizeof name, "Bag/Cells/Cell%02zu", cell);
    return name;
}
std::string StashCell(std::size_t cell) {
    char name[48];
    std::snprintf(name, sizeof name, "Stash/Panel/Well/Cells/Cell%02zu", cell);
    return name;
}

float DeltaDegrees(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

class LootAndTrade : public coop::Crew {
protected:
    json Stalker(std::size_t member) { return crew_.State(member, "player"); }
    json Lock(std::size_t member) { return crew_.State(member, "boxes")["lock"]; }

    /// The box that lies in the camp's box zone, as the member sees it.
    std::optional<json> CampBox(std::size_t member) {
        const json seen = crew_.State(member, "boxes");
        for (const json& box : seen["boxes"]) {
            const glm::vec2 at = At(box);
            if (at.x >= kCampBoxesLow.x && at.x <= kCampBoxesHigh.x && at.y >= kCampBoxesLow.y &&
                at.y <= kCampBoxesHigh.y)
                return box;
        }
        return std::nullopt;
    }
    json WaitForCampBox(std::size_t member) {
        crew_.WaitUntil(
            member, "boxes", [&](const json&) { return CampBox(member).has_value(); }, 20);
        return *CampBox(member);
    }

    /// The world container of the camp standing at that place, as the member sees it.
    json Store(std::size_t member, glm::vec2 at) {
        for (const json& container : crew_.State(member, "containers"))
            if (glm::distance(At(container), at) < 0.1f) return container;
        throw pilot::CrewError(crew_.Name(member) + " sees no store at " + Place(at));
    }

    /// Walks the legs to the front of a store or a box and uses it.
    void Use(std::size_t member, const std::vector<glm::vec2>& legs) {
        for (const glm::vec2 leg : legs) Do(member, "walk " + Place(leg) + " 20 0.4");
        Do(member, "wait 0.5");
        Do(member, "tap Interaction/Use");
        Do(member, "wait 0.5");
    }
    bool Shown(std::size_t member, const std::string& window) {
        return crew_.State(member, "object Windows/" + window)["active"] == true;
    }
    /// Opens a store in the stash window or the rack window, whichever it opens in.
    void OpenStore(std::size_t member, const std::vector<glm::vec2>& legs, const std::string& window = "Stash") {
        Use(member, legs);
        if (!Shown(member, window))
            throw pilot::CrewError(crew_.Name(member) + ": no " + window + " window opened at " +
                                   Place(At(Stalker(member))));
    }
    void CloseStore(std::size_t member, const std::string& window = "Stash") {
        Do(member, "tap " + window + "/Panel/Well/Close");
    }
    /// Back to the arrival point from the stores, round the benches: from a store that is come to by legs, back
    /// along them first.
    void BackToTheFire(std::size_t member, const std::vector<glm::vec2>& legs = {}) {
        for (std::size_t leg = legs.size(); leg-- > 1;) Do(member, "walk " + Place(legs[leg - 1]) + " 20 0.4");
        Do(member, "walk " + Place(kByTheFire) + " 20 0.5");
    }

    /// Down the hatch from the fire into the shelter, and back from wherever the member stands in it to the foot of
    /// the ladder.
    void DownTheHatch(std::size_t member) {
        Use(member, kToTheHatch);
        crew_.WaitUntil(
            member, "player", [](const json& me) { return glm::distance(At(me), kInTheShelter) < 1.5f; }, 10);
        Do(member, "wait 1");  // the fade lifts
    }
    /// To the foot of the ladder, down the hatch when the member stands up in the sector.
    void IntoTheShelter(std::size_t member) {
        if (glm::distance(At(Stalker(member)), kInTheShelter) < 16) return BackToTheLadder(member, {});
        Do(member, "walk " + Place(kByTheFire) + " 20 0.5");
        DownTheHatch(member);
    }
    void BackToTheLadder(std::size_t member, const std::vector<glm::vec2>& legs) {
        for (std::size_t leg = legs.size(); leg-- > 1;) Do(member, "walk " + Place(legs[leg - 1]) + " 20 0.4");
        Do(member, "walk " + Place(kInTheShelter + glm::vec2(0, -1.5f)) + " 20 0.5");
    }

    /// What the store at that place holds, as "id xN" words.
    json Holds(std::size_t member, glm::vec2 at) { return Store(member, at)["items"]; }

    /// A game process on the data folder of another player's (an earlier Player of that name), with a new
    /// stalker of its own played into the first sector.
    std::size_t Newcomer(const std::string& name, std::uint64_t seed, const std::string& folderOf) {
        pilot::MemberOptions options;
        options.name = name;
        options.pilot.contentDir = GREYFEN_CONTENT_DIR;
        options.pilot.seed = seed;
        options.pilot.dataDir = logs_ / (folderOf + "-data");
        options.pilot.size = {320, 180};
        options.pilot.drawEvery = playthrough::kDrawEvery;
        options.pilot.gameArguments = {"--server", server_.Address()};
        options.stderrFile = logs_ / (name + ".log");
        const std::size_t member = crew_.Add(options);
        logFiles_.push_back(options.stderrFile);
        Do(member, "enter " + name + " Sector13");
        return member;
    }

    // --- The lock panel, worked by its on-screen controls.

    /// Holds or lets go of the panel's controls so that the pick turns one way (1, -1) or not (0) and goes in or not.
    struct Hands {
        int turn = 0;
        bool push = false;
    };
    void Steer(std::size_t member, Hands& hands, int turn, bool push) {
        if (turn != hands.turn) {
            if (hands.turn != 0) Do(member, hands.turn > 0 ? "release PickTurnLeft" : "release PickTurnRight");
            if (turn != 0) Do(member, turn > 0 ? "hold PickTurnLeft" : "hold PickTurnRight");
            hands.turn = turn;
        }
        if (push != hands.push) {
            Do(member, push ? "hold PickPush" : "release PickPush");
            hands.push = push;
        }
    }

    /// Turns the pick round to the side opposite the outer ring's gap and pushes it into the ring, which breaks it;
    /// returns the picks left.
    int BreakAPick(std::size_t member) {
        Hands hands;
        const int before = Lock(member)["picks"].get<int>();
        for (double worked = 0; worked < 20; worked += 1.0 / 30) {
            const json lock = Lock(member);
            if (lock.is_null() || lock["picks"].get<int>() < before) break;
            const glm::vec2 tip{lock["tip"][0].get<float>(), lock["tip"][1].get<float>()};
            const float away =
                DeltaDegrees(glm::degrees(std::atan2(tip.y, tip.x)), lock["rings"][0]["gap"].get<float>() + 180);
            Steer(member, hands, std::abs(away) > 20 ? (away > 0 ? 1 : -1) : 0, std::abs(away) < 60);
            Do(member, "frames 2");
        }
        Steer(member, hands, 0, false);
        const json lock = Lock(member);
        return lock.is_null() ? -1 : lock["picks"].get<int>();
    }

    /// Follows the gap of the next closed ring with the pick and pushes it in only while it points into the gap;
    /// true once the panel has closed on a picked lock.
    bool PickTheLock(std::size_t member) {
        Hands hands;
        const int picks = Lock(member)["picks"].get<int>();
        for (double worked = 0; worked < 40; worked += 1.0 / 30) {
            const json lock = Lock(member);
            if (lock.is_null()) {
                Steer(member, hands, 0, false);
                return true;
            }
            if (lock["picks"].get<int>() < picks) break;  // a pick broke after all
            const glm::vec2 tip{lock["tip"][0].get<float>(), lock["tip"][1].get<float>()};
            const float reach = glm::length(tip);
            const float pointing = glm::degrees(std::atan2(tip.y, tip.x));
            int turn = 0;
            bool push = true;
            for (const json& ring : lock["rings"]) {  // outermost first: the first one inside the tip is next
                const float radius = ring["radius"].get<float>();
                if (radius >= reach || ring["open"] == true) continue;
                const float delta = DeltaDegrees(pointing, ring["gap"].get<float>());
                turn = delta > 1.5f ? 1 : delta < -1.5f ? -1 : 0;
                const bool near = reach - radius < ring["gapReach"].get<float>() + 0.2f;
                push = !near || std::abs(delta) < ring["gapHalfWidth"].get<float>() * 0.5f;
                break;
            }
            Steer(member, hands, turn, push);
            Do(member, "frames 2");
        }
        Steer(member, hands, 0, false);
        return false;
    }
};

TEST_F(LootAndTrade, ABoxByTheCampOpensForItsLootAndALockedOneIsPickedWithTheOnScreenControlsAfterPicksBreak) {
    const std::size_t looter = Player("Looter", kLockedBoxSeed);
    const json box = WaitForCampBox(looter);
    ASSERT_FALSE(box["items"].empty()) << box.dump();
    EXPECT_EQ(box["locked"], false);
    const json before = Stalker(looter);

    // --- The first use finds the box locked: the lock panel opens on it with its five picks.
    Use(looter, {kSouthEastOfTheBoxes, At(box) + glm::vec2(0, -0.7f)});
    json lock = Lock(looter);
    ASSERT_TRUE(lock.is_object()) << "the box opened without a lock: " << crew_.State(looter, "boxes").dump();
    EXPECT_EQ(lock["box"], box["path"]);
    EXPECT_EQ(lock["picks"], 5);
    EXPECT_EQ(CampBox(looter)->at("locked"), true);
    EXPECT_EQ(crew_.State(looter, "object Windows/Stash")["active"], false);

    // --- Two picks pushed into a closed ring break; the panel stays with three.
    EXPECT_EQ(BreakAPick(looter), 4);
    EXPECT_EQ(BreakAPick(looter), 3);
    EXPECT_EQ(CampBox(looter)->at("picks"), 3);
    EXPECT_EQ(crew_.State(looter, "sounds")["game/items/BreakPicklock"], 2);

    // --- Following each ring's gap, the pick reaches the core: the lock gives and the box opens in the stash window.
    ASSERT_TRUE(PickTheLock(looter)) << Lock(looter).dump();
    Do(looter, "wait 0.5");
    EXPECT_EQ(crew_.State(looter, "sounds")["game/items/LockOpened"], 1);
    EXPECT_EQ(crew_.State(looter, "object Windows/Stash")["active"], true);
    const json opened = *CampBox(looter);
    EXPECT_EQ(opened["opened"], true);
    EXPECT_GT(Stalker(looter)["exp"].get<int>(), before["exp"].get<int>()) << "the first opening gives experience";

    // --- Take-all moves its loot into the bag.
    Do(looter, "tap TakeAll");
    Do(looter, "wait 0.5");
    const auto bag = Counts(Stalker(looter)["bag"]), had = Counts(before["bag"]);
    for (const auto& [id, count] : Counts(box["items"]))
        EXPECT_EQ(bag.at(id), had.count(id) ? had.at(id) + count : count) << id;
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(LootAndTrade, APickedLockCanBeATrapThatHurtsThePickerAndTakesTheBoxAway) {
    const std::size_t looter = Player("Picker", kLockedBoxSeed);
    const json box = WaitForCampBox(looter);
    const double health = Stalker(looter)["health"].get<double>();
    Use(looter, {kSouthEastOfTheBoxes, At(box) + glm::vec2(0, -0.7f)});
    ASSERT_TRUE(Lock(looter).is_object()) << crew_.State(looter, "boxes").dump();
    Do(looter, "wait " + std::to_string(kLookAtTheTrappedLock));
    ASSERT_TRUE(PickTheLock(looter));
    Do(looter, "wait 1");
    const json sounds = crew_.State(looter, "sounds");
    EXPECT_TRUE(sounds.contains("game/world/Explosion")) << sounds.dump();
    EXPECT_LT(Stalker(looter)["health"].get<double>(), health);
    EXPECT_FALSE(CampBox(looter)) << "the box is still there after its trap";
    EXPECT_EQ(crew_.State(looter, "object Windows/Stash")["active"], false);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(LootAndTrade, StoredItemsAreBackAfterARestartAndASecondCharacterFindsOnlyTheSharedChestAndTheRacksFilled) {
    // The device has come as far as the shelter: its hatch opens.
    story::StoreFinishedQuestsUpTo(logs_ / "Keeper-data", kShelterQuest);
    const std::size_t keeper = Player("Keeper", 71);
    Do(keeper, std::string("prepare give=") + kRifle + " give=" + kPistol);
    const json kit = Stalker(keeper)["bag"];
    ASSERT_EQ(kit[2], "bandage x3");
    ASSERT_EQ(kit[3], "hardtack x2");

    // --- The bandages go into the camp's footlocker, the hardtack into the shelter's shared chest.
    OpenStore(keeper, kToTheFootlocker);
    Do(keeper, "drag " + BagCell(2) + " " + StashCell(0));
    CloseStore(keeper);
    BackToTheFire(keeper);
    DownTheHatch(keeper);
    OpenStore(keeper, kToTheSharedChest);
    Do(keeper, "drag " + BagCell(3) + " " + StashCell(0));
    CloseStore(keeper);
    BackToTheLadder(keeper, kToTheSharedChest);

    // --- Put-all on the rifle rack takes the rifle alone: the rounds, the food and the pistol stay in the bag.
    OpenStore(keeper, kToTheMainRack, "WeaponStand");
    Do(keeper, "tap WeaponStand/Panel/Well/Buttons/PutAll");
    CloseStore(keeper, "WeaponStand");
    BackToTheLadder(keeper, kToTheMainRack);
    OpenStore(keeper, kToTheSidearmRack, "WeaponStand");
    Do(keeper, "tap WeaponStand/Panel/Well/Buttons/PutAll");
    CloseStore(keeper, "WeaponStand");
    BackToTheLadder(keeper, kToTheSidearmRack);
    const auto left = Counts(Stalker(keeper)["bag"]);
    EXPECT_EQ(left.count("bandage") + left.count("hardtack") + left.count(kRifle) + left.count(kPistol), 0u)
        << Stalker(keeper)["bag"].dump();
    EXPECT_EQ(left.at("ammo_r56"), 60);
    EXPECT_EQ(left.at("water"), 2);
    const json stored = Stalker(keeper)["bag"];

    // --- The game ends and starts again: every store holds what was put in, the bag what was left.
    EXPECT_EQ(crew_.Quit(keeper), 0);
    const std::size_t back = Returning("Keeper", 72);
    Do(back, "wait 2");  // the stores load as the sector starts
    EXPECT_EQ(Stalker(back)["bag"], stored);
    EXPECT_EQ(Holds(back, kFootlocker), json({"bandage x3"}));
    EXPECT_EQ(Holds(back, kSharedChest), json({"hardtack x2"}));
    EXPECT_EQ(Holds(back, kMainRack), json({std::string(kRifle) + " x1"}));
    EXPECT_EQ(Holds(back, kSidearmRack), json({std::string(kPistol) + " x1"}));
    // The rifle comes back off the rack into the bag.
    IntoTheShelter(back);
    OpenStore(back, kToTheMainRack, "WeaponStand");
    Do(back, "tap WeaponStand/Panel/Well/Buttons/TakeAll");
    if (Shown(back, "WeaponStand")) CloseStore(back, "WeaponStand");  // an emptied rack closes by itself
    EXPECT_EQ(Counts(Stalker(back)["bag"])[kRifle], 1);
    EXPECT_EQ(crew_.Quit(back), 0);

    // --- Another character of the same device: its footlocker is its own and empty; the chest and the racks are
    // everybody's.
    const std::size_t other = Newcomer("Second", 73, "Keeper");
    Do(other, "wait 2");
    EXPECT_EQ(Holds(other, kFootlocker), json::array());
    EXPECT_EQ(Holds(other, kSharedChest), json({"hardtack x2"}));
    EXPECT_EQ(Holds(other, kMainRack), json::array());
    EXPECT_EQ(Holds(other, kSidearmRack), json({std::string(kPistol) + " x1"}));
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(LootAndTrade, AGameKilledRightAfterAStashClosesNeitherDoublesNorLosesWhatWasMoved) {
    const std::size_t hoarder = Player("Hoarder", 81);
    const auto whole = Counts(Stalker(hoarder)["bag"]);

    // --- The bandages go into the footlocker and the game is killed as the window closes.
    OpenStore(hoarder, kToTheFootlocker);
    Do(hoarder, "drag " + BagCell(2) + " " + StashCell(0));
    CloseStore(hoarder);
    crew_.Kill(hoarder);
    const std::size_t again = Returning("Hoarder", 82);
    Do(again, "wait 2");
    EXPECT_EQ(Holds(again, kFootlocker), json({"bandage x3"}));
    auto bag = Counts(Stalker(again)["bag"]);
    EXPECT_EQ(bag.count("bandage"), 0u) << "the stored bandages are in the bag too";
    bag["bandage"] += 3;
    EXPECT_EQ(bag, whole);

    // --- Taken back out, and killed again: the bag has them, the footlocker not.
    OpenStore(again, kToTheFootlocker);
    Do(again, "drag " + StashCell(0) + " " + BagCell(10));
    CloseStore(again);
    crew_.Kill(again);
    const std::size_t last = Returning("Hoarder", 83);
    Do(last, "wait 2");
    EXPECT_EQ(Holds(last, kFootlocker), json::array());
    EXPECT_EQ(Counts(Stalker(last)["bag"]), whole) << "the bandages taken back were lost";
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(LootAndTrade, InARoomBothSeeTheSameBoxesAndABoxHeldOpenByOneStaysHeldWhileTheOtherComesAndGoes) {
    const std::size_t host = Player("Host", 91), guest = Player("Guest", 92);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);

    // --- The master's zones lay the boxes; the guest sees each where the host does, of its kind, with its loot.
    // A spare-part box draws its kind of part on each client for itself.
    const auto boxes = [&](std::size_t member) {
        std::map<std::pair<int, int>, json> byPlace;
        const json seen = crew_.State(member, "boxes");
        for (const json& box : seen["boxes"]) {
            const glm::vec2 at = At(box);
            byPlace[{static_cast<int>(std::round(at.x * 10)), static_cast<int>(std::round(at.y * 10))}] = box;
        }
        return byPlace;
    };
    crew_.WaitUntil(
        host, "boxes", [&](const json&) { return CampBox(host).has_value(); }, 30);
    crew_.WaitUntil(
        guest, "boxes", [&](const json&) { return boxes(guest).size() == boxes(host).size(); }, 30);
    const auto seenByHost = boxes(host), seenByGuest = boxes(guest);
    for (const auto& [place, box] : seenByHost) {
        ASSERT_TRUE(seenByGuest.count(place)) << "the guest misses " << box.dump();
        const json& copy = seenByGuest.at(place);
        EXPECT_EQ(copy["kind"], box["kind"]);
        if (box["kind"] != 4)
            EXPECT_EQ(copy["items"], box["items"]) << box.dump();
        else
            EXPECT_EQ(copy["items"].size(), box["items"].size()) << box.dump();
    }

    // --- The host opens the camp's box; the guest sees it held and cannot open it.
    const json box = *CampBox(host);
    Use(host, {kSouthEastOfTheBoxes, At(box) + glm::vec2(0, -0.7f)});
    ASSERT_TRUE(Shown(host, "Stash")) << crew_.State(host, "boxes").dump();
    crew_.WaitUntil(
        guest, "boxes", [&](const json&) { return CampBox(guest) && CampBox(guest)->at("open") == true; }, coop::kSoon);
    Do(guest, "walk " + Place(kSouthEastOfTheBoxes) + " 20 0.4");
    Do(guest, "walk " + Place(At(box) + glm::vec2(0.9f, -1.0f)) + " 20 0.4");
    Do(guest, "wait 0.5");
    crew_.Send(guest, "tap Interaction/Use");  // a held box may offer no use at all
    crew_.Step(0.5);
    EXPECT_FALSE(Shown(guest, "Stash")) << "the guest opened a box that the host holds";
    // The guest walks off, round the bench: the box stays held for the host.
    Do(guest, "walk " + Place(kSouthEastOfTheBoxes) + " 20 0.4");
    Do(guest, "walk " + Place(kByTheFire) + " 20 0.5");
    crew_.Step(2);
    EXPECT_EQ(CampBox(guest)->at("open"), true) << "walking away let go of the host's box";
    EXPECT_EQ(CampBox(host)->at("open"), true);

    // --- The host takes everything and closes; the guest finds the box empty and free.
    Do(host, "tap TakeAll");
    crew_.Step(0.5);
    if (Shown(host, "Stash")) CloseStore(host);
    crew_.WaitUntil(
        guest, "boxes",
        [&](const json&) {
            const auto seen = CampBox(guest);
            return !seen || (seen->at("items").empty() && seen->at("open") == false);
        },
        coop::kSoon);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(LootAndTrade, ThePdasShopSellsASupplyAtItsFullPriceAndARareRifleOnSale) {
    const std::size_t buyer = Player("Buyer", 101);
    Do(buyer, "prepare neuro=1000");
    Do(buyer, "tap InventoryButton");
    Do(buyer, "tap Tabs/PremiumShop");
    Do(buyer, "wait 0.5");

    // --- The binder injectors: five for 70 Ⓝ, the price shown.
    Do(buyer, "tap rad_binder/Buy");
    Do(buyer, "tap ItemBuyPopup/Window/Buttons/Main");
    Do(buyer, "wait 0.5");
    json stalker = Stalker(buyer);
    EXPECT_EQ(stalker["neuro"], 930.0);
    EXPECT_EQ(Counts(stalker["bag"])["rad_binder"], 5);

    // --- The Reed carbine is rare: 108 Ⓝ struck over, 97 Ⓝ to pay.
    Do(buyer, "tap reed_8/Buy");
    Do(buyer, "tap ItemBuyPopup/Window/Buttons/Main");
    Do(buyer, "wait 0.5");
    stalker = Stalker(buyer);
    EXPECT_EQ(stalker["neuro"], 833.0);
    EXPECT_EQ(Counts(stalker["bag"])[kRifle], 1);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
