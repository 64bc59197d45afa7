#pragma once
// Shared by the story's playthroughs that cross the sectors: the device's record of the quests before a case,
// written as the game writes it, a character entered at the level that the next quest asks, and the player's ways
// of playing a quest: the messages read and closed, the stick along the ways that the sector's walkers find,
// travel by the warp points, talks paged through, fights with the rifle and bodies searched.
#include "hunt.h"
#include "story_progress.h"

#include "core/text/localize.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "quests/main_quests/main_quest.h"
#include "world/locations/scene_transaction.h"
#include "world/locations/warp_point.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace story {

using hunt::json;

/// The quick panel's rifle.
inline constexpr const char* kRifle = "Weapons/Main0/Button";

class Roads : public hunt::Hunt {
protected:
    explicit Roads(std::string_view name) : Hunt(name) {}

    /// The device's record of every main quest numbered up to `last` as finished; written before the game starts.
    void FinishedUpTo(int last) const { StoreFinishedQuestsUpTo(dataDir_, last); }

    /// A new character of that level and class whose save names the location, played into its sector; the quest that
    /// the progress and the level allow begins by itself.
    static void Enter(pilot::Pilot& pilot, int level, const std::string& location, const std::string& scene,
                      const std::string& quest, const std::string& characterClass = "stalker") {
        auto record = pilot::StalkerRecord(pilot, "Wayfarer", {1, 2, 1, 2}, characterClass);
        record->level = level;
        record->CurrentSector = location;
        pilot::EnterSector(pilot, record, scene);
        ASSERT_TRUE(Live(scene));
        ASSERT_TRUE(WaitFor(
            pilot, [&] { return StateOf(pilot, quest) == "IN_PROGRESS"; }, 5))
            << Quest(pilot, quest).dump();
        pilot.Wait(0.5);  // the first step's message comes a moment later
    }

    static json Quest(pilot::Pilot& pilot, const std::string& id) {
        const json quests = pilot.State("quests " + id);
        if (quests.empty()) throw pilot::PilotError("no quest " + id);
        return quests[0];
    }
    static std::string StateOf(pilot::Pilot& pilot, const std::string& id) {
        return Quest(pilot, id)["state"].get<std::string>();
    }
    static int StepOf(pilot::Pilot& pilot, const std::string& id) { return Quest(pilot, id)["step"].get<int>(); }
    /// The kind of the quest's live main step, "" when none lives.
    static std::string LiveStep(pilot::Pilot& pilot, const std::string& id) {
        const json quest = Quest(pilot, id);
        for (const json& step : quest["live"])
            if (step["additional"] == false) return step["kind"].get<std::string>();
        return "";
    }
    static int Carried(pilot::Pilot& pilot, const std::string& item) {
        return hunt::Counts(Player(pilot)["bag"])[item];
    }

    static glm::vec2 Where() { return Local().Owner().Position(); }

    /// Closes the messages that stand open by their main button, the one on top first, and returns what each
    /// said, its markup taken out, line by line. Messages opened together carry one name, so the finger goes to
    /// the place of the one that it reaches.
    static std::vector<std::vector<std::string>> CloseMessages(pilot::Pilot& pilot) {
        std::vector<std::vector<std::string>> said;
        for (int shown = 0; shown < kMostMessages; ++shown) {
            std::optional<pilot::ControlInfo> top;
            for (const pilot::ControlInfo& control : pilot.Controls())
                if (control.reachable && control.path.ends_with(kMessageButton)) top = control;
            if (!top) break;
            const std::string window = top->path.substr(0, top->path.size() - std::string("/Buttons/Main").size());
            std::vector<std::string> lines;
            for (const pilot::TextInfo& text : pilot.Texts())
                if (text.path == window + "/Text") lines = Lines(text.text);
            said.push_back(lines);
            const glm::vec2 centre = (top->rect.min + top->rect.max) / 2.0f;
            pilot.Drag(hunt::Place(centre), hunt::Place(centre), 0.05);
            pilot.Wait(0.3);
        }
        return said;
    }
    static constexpr int kMostMessages = 6;
    static constexpr const char* kMessageButton = "/InfoPopup/Window/Buttons/Main";

    /// The lines of a text as the player reads them: markup taken out, blank lines left out.
    static std::vector<std::string> Lines(const std::string& rich) {
        std::string plain;
        bool inTag = false;
        for (const char c : rich) {
            if (c == '<') inTag = true;
            if (!inTag) plain += c;
            if (c == '>') inTag = false;
        }
        std::vector<std::string> lines;
        std::istringstream in(plain);
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
        return lines;
    }

    /// The reward popup's lines for rubles, premium currency and items, as the player reads them: "฿N", "ⓃN"
    /// where some was paid, then "Name(count)".
    static std::vector<std::string> Paid(int rubles, const std::vector<std::pair<std::string, int>>& items,
                                         int premium = 0) {
        std::vector<std::string> lines{greyfen::L::Localize("MainQuest.YouGet"), "฿" + std::to_string(rubles)};
        if (premium != 0) lines.push_back("Ⓝ" + std::to_string(premium));
        for (const auto& [id, count] : items)
            lines.push_back(greyfen::L::Localize(greyfen::ItemDatabase::GetItemReference(id)->NameKey()) + "(" +
                            std::to_string(count) + ")");
        return lines;
    }

    /// Closes the messages that stand open and returns the reward popup's lines among them, none when none came.
    static std::vector<std::string> RewardShown(pilot::Pilot& pilot) {
        for (const std::vector<std::string>& message : CloseMessages(pilot))
            if (!message.empty() && message.front() == greyfen::L::Localize("MainQuest.YouGet")) return message;
        return {};
    }

    /// Fires the rifle back at whatever has taken the character for its target, a burst at a time, until nothing
    /// does: a hurt bandit runs, a creature falls.
    static void FireBack(pilot::Pilot& pilot) {
        const auto attacked = [&] {
            for (const json& npc : Npcs(pilot, 30))
                if (npc["dead"] == false && npc["escaping"] == false && npc["target"] == "Player") return true;
            return false;
        };
        for (double fought = 0; fought < 40; fought += 1.2) {
            if (!attacked()) return;
            PatchUp(pilot);
            Burst(pilot);
        }
        throw pilot::PilotError("an attacker stood its ground: " + Npcs(pilot, 30).dump());
    }

    /// A second of fire at whatever the hands aim at, the rifle taken up again where a save zone put it away.
    static void Burst(pilot::Pilot& pilot) {
        ExpectStanding(pilot);
        TakeUpTheWeaponAgain(pilot, kRifle);
        if (!pilot.FindObject("ControlCanvas/FireButton").ActiveInHierarchy()) return;  // a body to search near
        pilot.Hold("FireButton");
        pilot.Wait(1);
        pilot.Release("FireButton");
        pilot.Wait(0.2);
    }

    /// Fails, saying where and among whom, once the character has fallen: a fallen character's HUD hides the
    /// controls that the next move would look for.
    static void ExpectStanding(pilot::Pilot& pilot) {
        if (Player(pilot)["dead"] == true)
            throw pilot::PilotError("the character fell at " + hunt::Place(Where()) + " among " +
                                    Npcs(pilot, 30).dump());
    }

    /// Below half its health the character puts on a bandage from the bag, as one does in a long fight; a
    /// bandage heals over some seconds, and the next is put on only after them.
    /// Far below, a first aid kit goes on in place of the bandage where the bag holds one.
    static void PatchUp(pilot::Pilot& pilot) {
        const json me = Player(pilot);
        const double now = pilot.State("time")["time"].get<double>();
        const float health = me["health"].get<float>();
        if (health >= kPatchBelow || now < nextPatch_) return;
        if ((health < kKitBelow && UseFromTheBag(pilot, "first_aid_kit")) || UseFromTheBag(pilot, "bandage"))
            nextPatch_ = now + kPatchEvery;
    }
    static constexpr float kPatchBelow = 50, kKitBelow = 30;
    static constexpr double kPatchEvery = 8;
    static inline double nextPatch_ = 0;

    /// Uses one of the item from the bag by its tooltip's button, as the player does; false when the bag holds
    /// none.
    static bool UseFromTheBag(pilot::Pilot& pilot, const std::string& item) {
        const json bag = Player(pilot)["bag"];
        for (std::size_t cell = 0; cell < bag.size(); ++cell) {
            if (!bag[cell].get<std::string>().starts_with(item + " ")) continue;
            pilot.Tap("InventoryButton");
            pilot.Wait(0.3);
            pilot.Tap((cell < 10 ? "Bag/Cells/Cell0" : "Bag/Cells/Cell") + std::to_string(cell));
            pilot.Wait(0.2);
            pilot.Tap("ItemTooltip/Window/Buttons/Use");
            pilot.Wait(0.3);
            pilot.Tap("PDACanvas/Device/Close");
            pilot.Wait(0.3);
            return true;
        }
        return false;
    }

    /// Holds the place and fights the creatures of that entity name that come, a burst at whichever is within
    /// reach, until one falls, and returns its body. While none comes, the character steps a few strides toward
    /// the nearest, into its sight; where a body lies near, the hand's button offers to search it in place of
    /// firing, and the character steps back to where the fight began.
    static std::optional<json> HoldAndFight(pilot::Pilot& pilot, const std::string& entity, double timeout) {
        const glm::vec2 hold = Where();
        const std::vector<json> before = Bodies(pilot.State("npcs"), entity);
        for (double fought = 0; fought < timeout; fought += kRound) {
            if (Bodies(pilot.State("npcs"), entity).size() > before.size()) {
                pilot.Wait(1.2);  // the last shot pushes the body back for a second
                return NewBody(pilot, entity, before);
            }
            const double began = pilot.State("time")["time"].get<double>();
            PatchUp(pilot);
            const std::optional<json> nearest = NearestAlive(pilot, entity, kReach);
            const bool aims = pilot.FindObject("ControlCanvas/FireButton").ActiveInHierarchy() ||
                              !pilot.FindObject("Interaction/Use").ActiveInHierarchy();
            glm::vec2 to = hold;
            if (!nearest)
                if (const std::optional<json> far = NearestAlive(pilot, entity, 60)) {
                    const glm::vec2 toward = hunt::At(*far) - hold;
                    to = hold + toward * std::min(1.0f, kBait / glm::length(toward));
                }
            if (!nearest || !aims || glm::distance(Where(), hold) > kBait) {
                try {
                    pilot.WalkTo(hunt::Place(to), 4, 1);
                } catch (const pilot::PilotError&) {  // pressed by the pack: it fights from where it stands
                }
            }
            if (nearest) Burst(pilot);
            // Standing where the step toward the nearest ended, with none in reach, takes no time of its own:
            // the round waits out the time it counts, and those out of view are woken when the view comes by.
            const double spent = pilot.State("time")["time"].get<double>() - began;
            if (spent < kRound) pilot.Wait(kRound - spent);
        }
        return std::nullopt;
    }
    static constexpr float kReach = 14, kBait = 8;
    static constexpr double kRound = 1.2;

    /// Walks up to a body, searches it by the use button and takes all that it holds.
    static void LootTheBody(pilot::Pilot& pilot, glm::vec2 body) {
        for (float reach : {0.8f, 1.2f, 1.6f}) {
            Approach(pilot, body, reach);
            pilot.Wait(0.5);  // the hand looks round for what it can use a few times a second
            pilot.Tap("Interaction/Use");
            pilot.Wait(0.5);
            if (!pilot.FindObject("Windows/Stash").ActiveInHierarchy()) continue;
            pilot.Tap("Stash/Panel/Well/Buttons/TakeAll");
            pilot.Wait(0.5);
            // A body taken empty closes by itself.
            if (pilot.FindObject("PDACanvas/Device/Close").ActiveInHierarchy()) pilot.Tap("PDACanvas/Device/Close");
            pilot.Wait(0.3);
            return;
        }
        throw pilot::PilotError("the body at " + hunt::Place(body) + " did not open");
    }

    /// Searches the bodies of those entity names near the character that were not searched before (`searched`
    /// keeps their places) until the bag holds `wanted` of the item; a body that does not open where it fell is
    /// left.
    static void SearchBodiesFor(pilot::Pilot& pilot, const std::vector<std::string>& entities, const std::string& item,
                                int wanted, std::vector<glm::vec2>& searched) {
        for (const std::string& entity : entities)
            for (const json& body : Bodies(Npcs(pilot, 20), entity)) {
                if (Carried(pilot, item) >= wanted) return;
                const glm::vec2 at = hunt::At(body);
                const bool done = std::any_of(searched.begin(), searched.end(),
                                              [&](glm::vec2 old) { return glm::distance(old, at) < 0.5f; });
                if (done) continue;
                searched.push_back(at);
                try {
                    LootTheBody(pilot, at);
                } catch (const pilot::PilotError&) {
                }
            }
    }

    /// Walks to the place by the way that the sector's walkers find, corner by corner, with the stick. What the
    /// way does not know of (a pylon's foot, a bush) may stop the doll on a leg: it steps aside and the way is
    /// found again from there. A way that does not reach the place fails. An armed walk goes a few strides at a
    /// time and fires back at whatever attacks on the way. A walk given `until` ends early once that holds (a
    /// note that it opens covers the stick: the walker reads it before walking on).
    static void WalkTheWay(pilot::Pilot& pilot, glm::vec2 to, float distance = 1, bool armed = false,
                           const std::function<bool()>& until = {}) {
        const auto over = [&] { return until && until(); };
        engine::NavSurface* ground = Scenes().FindComponent<engine::NavSurface>();
        if (!ground || !ground->Baked()) throw pilot::PilotError("the sector has no ground to find a way on");
        float side = 1;
        for (int attempt = 0; attempt < kDetours; ++attempt) {
            const engine::NavPath way = ground->FindPath(Where(), to);
            if (way.corners.empty() || glm::distance(way.corners.back(), to) > std::max(distance, 1.0f))
                throw pilot::PilotError("no way to " + hunt::Place(to));
            try {
                for (std::size_t i = 0; i < way.corners.size(); ++i) {
                    const bool last = i + 1 == way.corners.size();
                    const glm::vec2 corner = last ? to : way.corners[i];
                    const float near = last ? distance : 1.0f;  // a corner where the way bends: near is enough
                    while (glm::distance(Where(), corner) > near) {
                        if (over()) return;
                        const glm::vec2 from = Where();
                        const float left = glm::distance(from, corner);
                        const glm::vec2 hop = armed && left > kHop ? from + (corner - from) * (kHop / left) : corner;
                        pilot.WalkTo(hunt::Place(hop), glm::distance(from, hop) / kPace + 2,
                                     hop == corner ? near : 1.0f);
                        if (armed) FireBack(pilot);
                    }
                }
                return;
            } catch (const pilot::PilotError&) {
                if (over()) return;
                // A fallen character stands still for the rest of the walk: say so, and who stands near.
                const json me = Player(pilot);
                if (me["dead"] == true)
                    throw pilot::PilotError("the character fell at " + hunt::Place(Where()) + " on the way to " +
                                            hunt::Place(to) + " among " + Npcs(pilot, 30).dump());
                if (!StepAside(pilot, to, side)) side = -side;
            }
        }
        pilot.Shot(testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_stuck.png");
        throw pilot::PilotError("the walk to " + hunt::Place(to) + " stayed stuck at " + hunt::Place(Where()));
    }
    /// Units a second that a leg is given on top of the time to walk it, the stride of an armed walk, and how
    /// often a walk may step aside.
    static constexpr float kPace = 3, kHop = 6;
    static constexpr int kDetours = 8;

    /// The warp point of the loaded sectors that leads to that scene, or none.
    static const greyfen::WarpPoint* WarpTo(const std::string& scene) {
        for (const greyfen::WarpPoint* point : Scenes().FindComponents<greyfen::WarpPoint>())
            if (point->moveToSceneName == scene && !point->Owner().GetScene().Unloading()) return point;
        return nullptr;
    }

    /// Walks up to the warp point that leads to the scene, uses it once it is ready and returns as soon as the
    /// character stands in the new sector, at the point that leads back, and the loading panel has gone: what
    /// waits there may act at once.
    static void TravelTo(pilot::Pilot& pilot, const std::string& scene) {
        const greyfen::WarpPoint* warp = WarpTo(scene);
        if (!warp) throw pilot::PilotError("no warp point to " + scene);
        const std::string from = warp->Owner().GetScene().Name();
        WalkTheWay(pilot, warp->Owner().Position(), 1.5f);
        if (!WaitFor(
                pilot, [&] { return WarpTo(scene) && WarpTo(scene)->isReady; }, greyfen::WarpPoint::kReadySeconds + 1))
            throw pilot::PilotError("the warp point to " + scene + " did not get ready");
        pilot.Wait(0.5);  // the interaction button follows the nearest target
        pilot.Tap("Interaction/Use");
        const auto arrived = [&] {
            const greyfen::WarpPoint* back = Live(scene) ? WarpTo(from) : nullptr;
            const auto* transaction = Scenes().FindComponent<greyfen::SceneTransaction>(true);
            return back && greyfen::PlayerFactory::LocalCharacter() && transaction &&
                   glm::distance(Where(), back->Owner().Position()) < 1.5f && transaction->PanelAlpha() == 0;
        };
        if (!WaitFor(pilot, arrived, 30)) throw pilot::PilotError("the warp point did not lead to " + scene);
    }

    /// Walks up to the NPC of that entity name, uses it and pages through the conversation that opens with the
    /// first answer each time, until the window closes; returns what the NPC said, page by page.
    static std::vector<std::string> TalkTo(pilot::Pilot& pilot, const std::string& entity) {
        const std::optional<json> npc = NearestAlive(pilot, entity, 1000);
        if (!npc) throw pilot::PilotError("no " + entity + " in the sector");
        WalkTheWay(pilot, hunt::At(*npc), 1.5f);
        pilot.Wait(1);  // the interaction button follows the nearest target
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        std::vector<std::string> said;
        for (int page = 0; page < kMostPages; ++page) {
            const json dialogue = pilot.State("questhud")["dialogue"];
            if (dialogue.is_null() || dialogue["open"] != true) break;
            EXPECT_EQ(dialogue["npc"], entity);
            said.push_back(dialogue["text"].get<std::string>());
            pilot.Tap("Answers/First");
            pilot.Wait(0.3);
        }
        if (said.empty()) throw pilot::PilotError(entity + " opened no conversation");
        return said;
    }
    static constexpr int kMostPages = 20;

    /// Walks up to the place before a case or a hatch, uses it by the use button and closes the window that
    /// opens on it; fails when none opens.
    static void UseAt(pilot::Pilot& pilot, glm::vec2 place) {
        WalkTheWay(pilot, place, 0.5f);
        pilot.Wait(0.5);  // the hand looks round for what it can use a few times a second
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        if (!pilot.FindObject("Windows/Stash").ActiveInHierarchy())
            throw pilot::PilotError("nothing opened at " + hunt::Place(place));
        pilot.Tap("PDACanvas/Device/Close");
        pilot.Wait(0.3);
    }

    /// Opens the quest window from the bag's tabs, where the claim button shows for a quest whose reward waits,
    /// and taps it; returns what the bag gained by it, item by item.
    static std::map<std::string, int> ClaimFromTheQuestWindow(pilot::Pilot& pilot) {
        const json before = Player(pilot);
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
        pilot.Tap("Tabs/Quests");
        pilot.Wait(0.3);
        if (pilot.State("questhud")["panel"]["claim"] != true)
            throw pilot::PilotError("the quest window offers no claim");
        pilot.Tap("QuestMainPanel/Claim");
        pilot.Wait(0.5);
        std::map<std::string, int> gained = hunt::Counts(Player(pilot)["bag"]);
        for (const auto& [item, count] : hunt::Counts(before["bag"])) gained[item] -= count;
        std::erase_if(gained, [](const auto& entry) { return entry.second == 0; });
        return gained;
    }
};

}  // namespace story
