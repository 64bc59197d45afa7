#pragma once
// Shared by the single-process halves of the hunt playthrough: a new character of a class in a sector, its
// weapon taken from the quick panel, and the fights with the creatures of a zone, played by the stick and the
// fire button, read back through the pilot's "npcs" and "player" queries.
#include "playthrough_start.h"

#include "pilot/showcase/enter_sector.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace hunt {

using nlohmann::json;

inline glm::vec2 At(const json& positioned) {
    return {positioned["position"][0].get<float>(), positioned["position"][1].get<float>()};
}

/// The pilot's name of a place, "x,y".
inline std::string Place(glm::vec2 at) { return std::to_string(at.x) + "," + std::to_string(at.y); }

/// How many of each item a list of "id xN" words (a bag, a body's loot) holds.
inline std::map<std::string, int> Counts(const json& words) {
    std::map<std::string, int> counts;
    for (const json& word : words) {
        const std::string text = word.get<std::string>();
        const auto times = text.rfind(" x");
        if (times != std::string::npos) counts[text.substr(0, times)] += std::stoi(text.substr(times + 2));
    }
    return counts;
}

class Hunt : public playthrough::FreshStart {
protected:
    explicit Hunt(std::string_view name) : FreshStart(name) {}

    pilot::PilotOptions SmallOptions() const {
        pilot::PilotOptions options = Options();
        options.size = {320, 180};  // small frames draw fast; taps work on the canvas all the same
        return options;
    }

    /// A new character of the class (a file of "classes/") played into the sector and walked out of its camp
    /// toward the place, with the weapon of the quick panel's element in its hands once the change has run.
    static void EnterWithWeapon(pilot::Pilot& pilot, const std::string& name, const std::string& characterClass,
                                const std::string& weaponButton, std::string_view toward,
                                const std::string& sector = "Sector13") {
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, name, {1, 2, 1, 2}, characterClass), sector);
        LeaveTheCampToward(pilot, toward);
        pilot.Tap(weaponButton);
        pilot.Wait(2.5);  // a weapon change takes 2 s
    }

    /// Takes the weapon of the quick panel's element into the hands again when a save zone on the way put it
    /// away (the fire button shows only with a weapon in the hands).
    static void TakeUpTheWeaponAgain(pilot::Pilot& pilot, const std::string& weaponButton) {
        if (pilot.FindObject("ControlCanvas/FireButton").ActiveInHierarchy()) return;
        pilot.Tap(weaponButton);
        pilot.Wait(2.5);  // a weapon change takes 2 s
    }

    static json Npcs(pilot::Pilot& pilot, float within) { return pilot.State("npcs " + std::to_string(within)); }
    static json Player(pilot::Pilot& pilot) { return pilot.State("player"); }

    /// The nearest living NPC of that entity name within the distance, or none.
    static std::optional<json> NearestAlive(pilot::Pilot& pilot, const std::string& entity, float within) {
        for (const json& npc : Npcs(pilot, within))
            if (npc["entity"] == entity && npc["dead"] == false) return npc;
        return std::nullopt;
    }

    /// The NPC standing at that place (within a unit), dead or alive, or none.
    static std::optional<json> NpcAt(pilot::Pilot& pilot, glm::vec2 at) {
        for (const json& npc : pilot.State("npcs"))
            if (glm::distance(At(npc), at) < 1) return npc;
        return std::nullopt;
    }

    /// The dead NPCs of that entity name.
    static std::vector<json> Bodies(const json& npcs, const std::string& entity) {
        std::vector<json> bodies;
        for (const json& npc : npcs)
            if (npc["entity"] == entity && npc["dead"] == true) bodies.push_back(npc);
        return bodies;
    }

    /// A body of that entity name that did not lie among those before.
    static std::optional<json> NewBody(pilot::Pilot& pilot, const std::string& entity,
                                       const std::vector<json>& before) {
        for (const json& body : Bodies(pilot.State("npcs"), entity)) {
            const bool lay = std::any_of(before.begin(), before.end(),
                                         [&](const json& old) { return glm::distance(At(old), At(body)) < 0.5f; });
            if (!lay) return body;
        }
        return std::nullopt;
    }

    /// What a walk toward a creature out of reach counts against a fight's time.
    static constexpr double kWalkCounts = 1;

    /// Fights the creatures of that entity name near the character until one of them falls: walks up to the
    /// nearest living one while it is out of reach, and fires at whatever the hands aim at, a press of the fire
    /// button at a time (a pistol fires once a press). Calls `watch` with the NPCs near the character every few
    /// frames. Returns the new body once its fall has ended, or none when none fell within the time.
    static std::optional<json> FightUntilOneFalls(pilot::Pilot& pilot, const std::string& entity, double timeout,
                                                  const std::function<void(const json& npcs)>& watch = {}) {
        const std::vector<json> before = Bodies(pilot.State("npcs"), entity);
        float side = 1;
        for (double fought = 0; fought < timeout; fought += 0.35) {
            const json npcs = pilot.State("npcs 40");
            if (watch) watch(npcs);
            std::vector<json> bodies = Bodies(pilot.State("npcs"), entity);
            if (bodies.size() > before.size()) {
                pilot.Wait(1.2);  // the last shot pushes the body back for a second
                if (std::optional<json> body = NewBody(pilot, entity, before)) return body;
            }
            std::optional<json> nearest;
            for (const json& npc : npcs)
                if (npc["entity"] == entity && npc["dead"] == false) {
                    nearest = npc;
                    break;
                }
            if (!nearest) return std::nullopt;
            if ((*nearest)["distance"].get<float>() > 14) {
                try {
                    pilot.WalkTo(Place(At(*nearest)), 5, 10);
                } catch (const pilot::PilotError&) {  // a tree in the way: a step aside, and the next round walks on
                    if (!StepAside(pilot, At(*nearest), side)) side = -side;
                }
                fought += kWalkCounts;  // so that a way that stays blocked ends the fight in time
                continue;
            }
            pilot.Tap("FireButton");
            for (int look = 0; look < 6; ++look) {  // a stun lasts a tenth of a second: look often
                pilot.Wait(0.05);
                if (watch) watch(pilot.State("npcs 20"));
            }
        }
        return std::nullopt;
    }

    /// Fights the creatures or bots of that entity name near the character until one of them falls, the fire
    /// button held down a second at a time for the automatic fire of a rifle (a tap fires one round, which a
    /// boss's regeneration outpaces); walks up to the nearest living one while it is out of reach. With
    /// `patchUp`, the character is healed between bursts when below 60, as a long fight would want its
    /// bandages. Returns the new body once its fall has ended, or none when none fell within the time.
    static std::optional<json> FightHolding(pilot::Pilot& pilot, const std::string& entity, double timeout,
                                            bool patchUp) {
        const std::vector<json> before = Bodies(pilot.State("npcs"), entity);
        for (double fought = 0; fought < timeout; fought += 1.2) {
            if (Bodies(pilot.State("npcs"), entity).size() > before.size()) {
                pilot.Wait(1.2);  // the last shot pushes the body back for a second
                return NewBody(pilot, entity, before);
            }
            if (patchUp && Player(pilot)["health"].get<float>() < 60) {
                std::ostringstream answer;
                pilot.Execute("prepare health=140", answer);
            }
            const std::optional<json> nearest = NearestAlive(pilot, entity, 1000);
            if (!nearest) return std::nullopt;
            if ((*nearest)["distance"].get<float>() > 8) {
                try {
                    pilot.WalkTo(Place(At(*nearest)), 5, 6);
                } catch (const pilot::PilotError&) {  // something in the way: shoot from where the walk ended
                }
                continue;
            }
            pilot.Hold("FireButton");
            pilot.Wait(1);
            pilot.Release("FireButton");
            pilot.Wait(0.2);
        }
        return std::nullopt;
    }

    /// Walks up to a body (as near as `reach`), opens it by the use button and takes all it holds; returns the
    /// bag afterwards.
    static std::vector<std::string> TakeAllFrom(pilot::Pilot& pilot, glm::vec2 body, float reach = 1) {
        Approach(pilot, body, reach);
        pilot.Wait(0.3);  // the hand looks round for what it can use a few times a second
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        EXPECT_EQ(pilot.State("object Windows/Stash")["active"], true) << "the container window did not open";
        pilot.Tap("TakeAll");
        pilot.Wait(0.5);
        return Player(pilot)["bag"].get<std::vector<std::string>>();
    }

    /// Steps a few units square to the way toward `goal`, to the left for a positive `side`: a walk that a
    /// tree stopped head-on stays stuck where it stands, since pushing straight on it slides neither way.
    /// Returns whether the character moved.
    static bool StepAside(pilot::Pilot& pilot, glm::vec2 goal, float side) {
        const glm::vec2 from = At(Player(pilot));
        const glm::vec2 way = goal - from;
        if (glm::length(way) < 0.01f) return false;
        const glm::vec2 left = glm::normalize(glm::vec2(-way.y, way.x));
        try {
            pilot.WalkTo(Place(from + left * (3 * side)), 1.5, 0.5f);
        } catch (const pilot::PilotError&) {  // blocked on that side too, or not quite there
        }
        return glm::distance(At(Player(pilot)), from) > 0.5f;
    }

    /// Walks up to a place, around what stands in the way: straight, else by a point beside it.
    static void Approach(pilot::Pilot& pilot, glm::vec2 at, float distance) {
        for (const glm::vec2 aside :
             {glm::vec2(0, 0), glm::vec2(0, 3), glm::vec2(0, -3), glm::vec2(3, 0), glm::vec2(-3, 0)}) {
            try {
                if (aside != glm::vec2(0, 0)) pilot.WalkTo(Place(at + aside), 8, 0.5f);
                pilot.WalkTo(Place(at), 8, distance);
                return;
            } catch (const pilot::PilotError&) {
            }
        }
        throw pilot::PilotError("cannot reach " + Place(at) + " from " + Place(At(Player(pilot))));
    }
};

}  // namespace hunt
