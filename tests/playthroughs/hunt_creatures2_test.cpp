// The creatures of the hunt playthrough out of the character's view: at the first camp the sump crawlers' woods
// lie far outside the camera, and their crawlers rest, switched off where they stand; once the character walks
// up and they come into view they are switched on again and walk their patrols. By the ruined wall at the
// woods' edge a crawler goes round the wall to the character, and one left behind it leaps over it and stuns.
#include "hunt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using hunt::At;
using hunt::json;

/// The crawlers' woods east of the camp, and the road into them (past the wreck by the road, round the trees).
constexpr glm::vec2 kCrawlerZone{178, -58};
constexpr const char* kIntoTheWoods[] = {"150,-74", "158,-62"};
/// The ruined wall at the woods' north edge, its collider's box (x 163 to 168, y -50.5 to -49.9), and a place
/// five units north of it: a crawler south of the wall has to go round one of its ends to bite there.
constexpr glm::vec2 kWallLow{163, -50.5}, kWallHigh{168, -49.9};
constexpr glm::vec2 kBehindTheWall{165.5, -45};
constexpr const char* kToTheWall[] = {"140,-76", "143,-58", "165.5,-45"};
/// Closer to the wall, where crawlers south of it bite through it, and held there by each other at its end, a
/// crawler is left more than its jump distance behind once the character steps back north.
constexpr const char* kAtTheWall[] = {"140,-76", "143,-58", "165.5,-47.5"};

class HuntCreatures2 : public hunt::Hunt {
protected:
    HuntCreatures2() : Hunt("hunt-creatures2") {}

    /// Walks by the steps in turn; where a tree stops a step, the next one goes round it.
    template <std::size_t N>
    static void WalkBy(pilot::Pilot& pilot, const char* const (&steps)[N]) {
        for (const char* step : steps) {
            try {
                pilot.WalkTo(step, 30, 0.5f);
            } catch (const pilot::PilotError&) {
            }
        }
    }

    /// The living crawlers of the woods by their paths' place in the list (paths repeat: "Game/Snork").
    static std::vector<json> Crawlers(pilot::Pilot& pilot) {
        std::vector<json> crawlers;
        for (const json& npc : pilot.State("npcs"))
            if (npc["entity"] == "Snork" && npc["dead"] == false && glm::distance(At(npc), kCrawlerZone) < 30)
                crawlers.push_back(npc);
        return crawlers;
    }
};

TEST_F(HuntCreatures2, CreaturesOutOfViewRestAndAreSwitchedOnWhenSeen) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Warden", "stalker", "Weapons/Main0/Button", kIntoTheWoods[0]);

    // --- At the camp the woods are out of view: every crawler there is off and stays where it is.
    pilot.Wait(2.5);  // the registry looks every 2 s
    const std::vector<json> resting = Crawlers(pilot);
    ASSERT_FALSE(resting.empty());
    for (const json& crawler : resting) EXPECT_EQ(crawler["enabled"], false) << crawler.dump();
    pilot.Wait(6);  // a patrol waits 2 s at a point and walks on: six seconds would show it
    const std::vector<json> later = Crawlers(pilot);
    ASSERT_EQ(later.size(), resting.size());
    for (const json& crawler : later) {
        float nearest = 1e9f;
        for (const json& before : resting) nearest = std::min(nearest, glm::distance(At(crawler), At(before)));
        EXPECT_LT(nearest, 0.01f) << "a crawler out of view moved: " << crawler.dump();
        EXPECT_EQ(crawler["enabled"], false) << crawler.dump();
    }

    // --- In the woods they are in view: the crawlers are on again and walk.
    for (const char* step : kIntoTheWoods) pilot.WalkTo(step, 30, 2);
    pilot.Wait(2.5);
    const std::vector<json> seen = Crawlers(pilot);
    int on = 0;
    for (const json& crawler : seen) on += crawler["enabled"] == true;
    EXPECT_GT(on, 0) << "no crawler in view was switched on: " << json(seen).dump();
    int walked = 0;  // a patrol may be waiting out its 2 s at a point: look for a while
    for (double waited = 0; waited < 12 && walked == 0; waited += 1) {
        pilot.Wait(1);
        for (const json& crawler : Crawlers(pilot)) {
            if (crawler["enabled"] != true) continue;
            float nearest = 1e9f;
            for (const json& before : seen) nearest = std::min(nearest, glm::distance(At(crawler), At(before)));
            walked += nearest > 0.5f;
        }
    }
    EXPECT_GT(walked, 0) << "no crawler moved once seen: " << pilot.State("npcs 60").dump();
}

/// The shortest distance from a point to a segment.
float FromSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + t * ab);
}

bool InBox(glm::vec2 point, glm::vec2 low, glm::vec2 high) {
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

/// Whether the straight way between two points crosses the wall's box.
bool ThroughTheWall(glm::vec2 from, glm::vec2 to) {
    for (int i = 0; i <= 200; ++i)
        if (InBox(from + (to - from) * (static_cast<float>(i) / 200), kWallLow, kWallHigh)) return true;
    return false;
}

TEST_F(HuntCreatures2, ACrawlerBehindAWallGoesRoundItToTheCharacter) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Tracker", "soldier", "Weapons/Main0/Button", kToTheWall[0]);
    WalkBy(pilot, kToTheWall);
    const glm::vec2 me = At(Player(pilot));
    ASSERT_LT(glm::distance(me, kBehindTheWall), 1.5f);

    // --- Every crawler followed from here, a tenth of a second at a time (each to its nearest of the last look).
    struct Track {
        std::vector<glm::vec2> at;
        bool closed = false;
    };
    std::vector<Track> tracks;
    for (const json& crawler : Crawlers(pilot)) tracks.push_back({{At(crawler)}});
    for (double watched = 0; watched < 30; watched += 0.1) {
        pilot.Wait(0.1);
        std::vector<json> now = Crawlers(pilot);
        for (Track& track : tracks) {
            if (track.closed || now.empty()) continue;
            auto nearest = std::min_element(now.begin(), now.end(), [&](const json& a, const json& b) {
                return glm::distance(At(a), track.at.back()) < glm::distance(At(b), track.at.back());
            });
            if (glm::distance(At(*nearest), track.at.back()) > 1.5f) continue;  // lost among the others
            track.at.push_back(At(*nearest));
            if (glm::distance(track.at.back(), me) < 5.5f) track.closed = true;
            now.erase(nearest);
        }
        if (std::any_of(tracks.begin(), tracks.end(),
                        [&](const Track& track) { return track.closed && ThroughTheWall(track.at.front(), me); }))
            break;
    }

    // --- One whose straight way ran through the wall reached the character, and no step of it lay in the wall:
    // its way bent round one end.
    const Track* round = nullptr;
    for (const Track& track : tracks)
        if (track.closed && ThroughTheWall(track.at.front(), me)) round = &track;
    ASSERT_TRUE(round) << "no crawler came from behind the wall: " << pilot.State("npcs 25").dump();
    float bent = 0;
    for (const glm::vec2 step : round->at) {
        EXPECT_FALSE(InBox(step, kWallLow, kWallHigh)) << "a crawler walked through the wall at " << hunt::Place(step);
        bent = std::max(bent, FromSegment(step, round->at.front(), me));
    }
    EXPECT_GT(bent, 0.3f) << "the way did not bend round the wall";
}

TEST_F(HuntCreatures2, ACrawlerLeftBehindTheWallLeapsOverItAndStunsTheCharacter) {
    pilot::Pilot pilot(SmallOptions());
    EnterWithWeapon(pilot, "Leaper", "soldier", "Weapons/Main0/Button", kAtTheWall[0]);
    WalkBy(pilot, kAtTheWall);

    // --- The crawlers come; one bites through the wall from its south side.
    bool biting = false;
    for (double waited = 0; waited < 30 && !biting; waited += 0.2) {
        pilot.Wait(0.2);
        for (const json& crawler : Crawlers(pilot))
            biting = biting || (crawler["distance"].get<float>() < 5.2f && At(crawler).y < kWallLow.y);
    }
    ASSERT_TRUE(biting) << "no crawler came to the wall: " << pilot.State("npcs 25").dump();
    pilot.Wait(6);  // a jump wants 5 s in the attack state first

    // --- The character steps back north; a crawler still behind the wall, beyond its jump distance, crouches,
    // leaps over the wall and lands on the character, who is stunned.
    pilot.Stick(0, 1, 0);
    const float healthBefore = Player(pilot)["health"].get<float>();
    std::optional<glm::vec2> crouchedAt;
    bool leapt = false, stunned = false;
    float healthAtStun = 0;
    for (double watched = 0; watched < 12 && !stunned; watched += 0.1) {
        pilot.Wait(0.1);
        for (const json& crawler : Crawlers(pilot)) {
            if (crawler["jumping"] != true) continue;
            if (!crouchedAt) {
                EXPECT_GT(crawler["distance"].get<float>(), 10) << "a jump from within its jump distance";
                crouchedAt = At(crawler);
            } else if (glm::distance(At(crawler), *crouchedAt) > 5) {
                leapt = true;
            }
        }
        const json player = Player(pilot);
        if (player["stunned"] == true) {
            stunned = true;
            healthAtStun = player["health"].get<float>();
        }
    }
    pilot.ReleaseStick();
    ASSERT_TRUE(crouchedAt) << "no crawler crouched for a jump: " << pilot.State("npcs 25").dump();
    EXPECT_LT(crouchedAt->y, kWallLow.y) << "it crouched south of the wall";
    EXPECT_TRUE(leapt) << "the crouching crawler did not leap";
    EXPECT_TRUE(stunned) << "the landing stunned nobody";
    EXPECT_LT(healthAtStun, healthBefore) << "the character was not hurt by then";
}

}  // namespace
