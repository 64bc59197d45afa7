/*
 * Turns three of a sector's spawn zones into a fight around the local character, keeps count of
 * it, and times its frames. The `Fight` constructor rewrites and moves the zones and then asks
 * each for one batch, so the pilot must already stand in the sector. `Look` finds the fight's NPCs
 * afresh at each call and adds up lost health from the change since the call before, so that sum
 * depends on when it is called. The timed run waits for the NPCs to wake, warms up, and measures
 * frames one by one, healing the player before each so that the fight does not end.
 */
#include "fight_bench.h"

#include "app/game.h"
#include "engine/assets/data_asset.h"
#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "npc/spawn/spawn_zone.h"
#include "pilot/pilot.h"
#include "pilot/showcase/enter_sector.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/base_stats.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <set>
#include <stdexcept>

namespace bench {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kWarmUpFrames = 180;
constexpr int kMeasuredFrames = 600;
/// Frames at most from the batches to the last NPC switched on.
constexpr int kMostStagingFrames = 900;

/// The mutants of the fight, where their templates exist.
constexpr const char* kMutants[] = {"snork", "flesh", "flesh_swamp", "zombie", "zombie_armed", "hound", "boar"};
/// Faction bots: each faction takes its own template, or else the first that exists.
constexpr const char* kBotTemplates[] = {"bot_bandits", "bot_military", "bot_mercenaries", "bot_freedom", "bot_duty"};
/// Two factions hostile to each other, to the mutants, and the first also to a new stalker.
constexpr const char* kBotFactions[] = {"Bandits", "Military"};

std::string NpcTemplate(const std::string& name) { return "templates/characters/npcs/" + name + ".json"; }

// The lambda takes an `unsigned char` because `tolower` is undefined for negative values, which a
// plain `char` may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// Where each group stands, from the local character, and the size of its zone at 60 NPCs; every point lies
/// inside the view of the camera that follows the character (35.6 x 20 units at 16:9).
struct Place {
    glm::vec2 offset;
    glm::vec2 size;
};
// Indexed by group: the mutants first, then the two bot factions in the order of `kBotFactions`.
constexpr Place kPlaces[] = {{{0, 6.5f}, {10, 4}}, {{-11, -4}, {8, 5}}, {{11, -4}, {8, 5}}};

// Looks through every scene except those being unloaded, not just the fight's sector. The pointers
// are not owned and hold only as long as the NPCs exist, so callers ask again instead of keeping
// the list.
std::vector<greyfen::NPC*> AllNpcs() {
    std::vector<greyfen::NPC*> all;
    const engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& scene = scenes.SceneAt(i);
        if (scene.Unloading()) continue;
        for (greyfen::NPC* npc : scene.FindComponents<greyfen::NPC>(true)) all.push_back(npc);
    }
    return all;
}

// An object under an inactive parent stays hidden whatever its own flag says, so the climb goes up
// to the root.
void ShowWithParents(engine::SceneObject& object) {
    for (engine::SceneObject* at = &object; at; at = at->Parent())
        if (!at->ActiveSelf()) at->SetActive(true);
}

/// One frame of the measured run, in a function of its own so that an instruction counter can count these frames
/// alone (valgrind's callgrind: `--toggle-collect='bench::(anonymous namespace)::MeasuredFrame*'`).
[[gnu::noinline]] void MeasuredFrame(pilot::Pilot& pilot) { pilot.Frames(1); }

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

// Throws before touching any zone if the sector, the local character, the zones or the mutant
// templates are missing. After that the order matters: configure the zones with a count of 0, show
// them, let two frames pass, and only then spawn.
Fight::Fight(pilot::Pilot& pilot, const std::string& sector, int npcs) : pilot_(pilot) {
    const std::filesystem::path content = pilot.Options().contentDir;
    const auto exists = [&](const std::string& name) { return std::filesystem::exists(content / NpcTemplate(name)); };
    engine::Scene* scene = engine::Engine::Current().Scenes().Find(sector);
    const greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    if (!scene || !character) throw std::runtime_error("no local character in " + sector);
    const glm::vec2 standing = character->Owner().Position();

    // Zones of these two derived types are left as they are and do not count towards the three
    // needed.
    std::vector<greyfen::SpawnZone*> zones;
    for (greyfen::SpawnZone* zone : scene->FindComponents<greyfen::SpawnZone>(true))
        if (!dynamic_cast<greyfen::BigSnorkSpawnZone*>(zone) && !dynamic_cast<greyfen::BigSwampFleshSpawnZone*>(zone))
            zones.push_back(zone);
    if (zones.size() < 3) throw std::runtime_error(sector + " has fewer than three spawn zones");
    // A bot group takes the zone of its own faction where there is one.
    const auto take = [&zones](const std::string& faction) {
        // The mutants look for a zone that does not spawn any bot; a faction looks for its own.
        // Without a match the first zone left is taken, and the check for three zones guarantees
        // there is one.
        auto found = std::find_if(zones.begin(), zones.end(), [&](greyfen::SpawnZone* zone) {
            return faction.empty() ? !zone->SpawnAnyBot : zone->Faction && zone->Faction->fractionName == faction;
        });
        if (found == zones.end()) found = zones.begin();
        // Read before `erase`, which invalidates the iterator. Erasing keeps two groups from
        // getting the same zone.
        greyfen::SpawnZone* zone = *found;
        zones.erase(found);
        return zone;
    };

    std::vector<greyfen::SpawnElement> mutants;
    for (const char* name : kMutants)
        if (exists(name)) mutants.push_back({NpcTemplate(name), 1});
    // The fallback for a faction without a template of its own. If it stays empty, the two bot
    // groups are filled with mutants instead.
    std::string anyBot;
    for (const char* name : kBotTemplates)
        if (anyBot.empty() && exists(name)) anyBot = name;
    if (mutants.empty()) throw std::runtime_error("no mutant template exists");

    // The sides grow with the square root, so the area grows with the number and the crowding
    // stays the same: 240 NPCs double each side and have four times the area. Smaller fights keep
    // the size for 60, and beyond 240 the zones stop growing.
    const float scale = std::clamp(std::sqrt(static_cast<float>(npcs) / 60.0f), 1.0f, 2.0f);
    // Must be noted before the batches. A zone taken over may already have NPCs linked to it, and
    // `Members` could not tell them from the fight's by the zone alone.
    for (const greyfen::NPC* npc : AllNpcs()) outsiders_.insert(npc);  // the zones' own batches, if any
    for (int group = 0; group < 3; ++group) {
        const std::string faction = group == 0 ? std::string() : kBotFactions[group - 1];
        greyfen::SpawnZone* zone = take(faction);
        zone->spawnElements = mutants;
        zone->SpawnAnyBot = group > 0 && !anyBot.empty();
        description_ += group == 0       ? "mutants ("
                        : anyBot.empty() ? "; mutants, as no bot template exists ("
                                         : "; " + faction + " bots (";
        if (group > 0 && !anyBot.empty()) {
            const std::string own = "bot_" + Lower(faction);
            // For "Bandits" this tries "bot_bandits" first. With the fallback template the group
            // still gets its own faction from the line below.
            zone->spawnElements = {{NpcTemplate(exists(own) ? own : anyBot), 1}};
            zone->Faction =
                engine::LoadData<greyfen::Fraction>(pilot.GetGame().Assets(), "configs/fractions/" + faction + ".json");
        }
        for (const greyfen::SpawnElement& element : zone->spawnElements)
            description_ += std::filesystem::path(element.prefab).stem().string() + " ";
        description_ += "in " + zone->Owner().Name() + ")";
        zone->npcPrefab = zone->spawnElements.front().prefab;
        zone->IsAutoLeveling = false;
        zone->spawnChance = 100;
        zone->IsAlreadySpawned = true;  // no second batch when a player joins
        zone->count = 0;                // a zone shown now for the first time spawns nothing of itself
        const glm::vec2 center = standing + kPlaces[group].offset;
        zone->size = kPlaces[group].size * scale;
        zone->Owner().SetPosition(center);
        zone->RectTransform = {center, zone->size};
        // Comes after the settings above, since showing a zone can set it going, and it must find
        // the count at 0 by then.
        ShowWithParents(zone->Owner());
        // The remainder goes to the first groups: 62 NPCs are split 21, 21 and 20.
        groups_.push_back({zone, npcs / 3 + (group < npcs % 3 ? 1 : 0)});
    }
    // Gives the zones just shown time to start up while their count is still 0; the real counts
    // follow.
    pilot.Frames(2);
    for (const Group& group : groups_) {
        group.zone->count = group.count;
        group.zone->StartSpawn(group.count);
    }
}

std::vector<greyfen::NPC*> Fight::Members() const {
    std::vector<greyfen::NPC*> members;
    for (greyfen::NPC* npc : AllNpcs()) {
        if (outsiders_.contains(npc)) continue;
        const greyfen::SpawnZone* zone = npc->spawnZoneConnectedToNPC.Get();
        if (std::any_of(groups_.begin(), groups_.end(), [zone](const Group& group) { return group.zone == zone; }))
            members.push_back(npc);
    }
    return members;
}

// Has a side effect: it moves the stored health of each NPC on to the present value, so two looks
// in a row count a loss once.
FightTally Fight::Look() {
    FightTally tally;
    for (greyfen::NPC* npc : Members()) {
        ++tally.made;
        if (npc->Enabled() && npc->IsEnabled) ++tally.awake;
        if (!npc->IsDead) ++tally.alive;
        if (const auto* observer = npc->TargetsObserver.Get(); observer && observer->CurrentTarget() && !npc->IsDead)
            ++tally.targeting;
        const greyfen::BaseStats* stats = npc->stats.Get();
        const greyfen::StatsSystem::Requirement* health = stats ? stats->Health() : nullptr;
        // Such an NPC still counts as made, awake or alive, but adds nothing to the lost health.
        if (!health) continue;
        const float now = health->CurrentValue();
        // The first sight of an NPC only stores its health. After that falls are added and rises
        // ignored: readings of 100, 70, 90 and 60 give 30 + 0 + 30 = 60.
        if (auto [at, fresh] = lastHealth_.try_emplace(npc, now); !fresh) {
            healthLost_ += std::max(0.0f, at->second - now);
            at->second = now;
        }
    }
    tally.healthLost = healthLost_;
    // These counts come from the whole engine and not from the fight alone, and they run from the
    // start of the game; `SoundsBetween` takes the difference of two looks.
    for (const auto& [clip, count] : engine::AudioSystem::Of(pilot_.GetGame().GetEngine()).Started())
        tally.sounds[clip] = count;
    return tally;
}

// Does nothing while there are no player stats or they have no health yet, so it can be called in
// any frame.
void Fight::HealPlayer() {
    if (greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance())
        if (greyfen::StatsSystem::Requirement* health = stats->Health())
            health->SetCurrentValue(health->maxValue().Value());
}

std::string SoundsBetween(const FightTally& before, const FightTally& after, double seconds) {
    std::vector<std::pair<std::uint64_t, std::string>> started;
    for (const auto& [clip, count] : after.sounds) {
        const auto earlier = before.sounds.find(clip);
        const std::uint64_t more = count - (earlier == before.sounds.end() ? 0 : earlier->second);
        if (more > 0) started.emplace_back(more, clip);
    }
    // Sorting through reverse iterators puts the largest count first; clips with equal counts come
    // in reverse order of name.
    std::sort(started.rbegin(), started.rend());
    std::string text;
    for (const auto& [count, clip] : started)
        text += fmt::format("{}{} {:.1f}/s", text.empty() ? "" : ", ", clip, static_cast<double>(count) / seconds);
    return text.empty() ? "none" : text;
}

std::optional<FightFrames> FightFrameMs(const std::filesystem::path& contentDir, int npcs) {
    try {
        pilot::PilotOptions options;
        options.contentDir = contentDir;
        options.size = kScreen;
        options.seed = 8;
        pilot::Pilot pilot(options);
        pilot.GetGame().Render().SetRasterising(false);
        pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Bench", {1, 2, 1, 2}), kFightSector);
        Fight fight(pilot, kFightSector, npcs);
        // The batches, then the registry's next pass switches them on.
        for (int frame = 0; frame < kMostStagingFrames; ++frame) {
            pilot.Frames(1);
            const FightTally tally = fight.Look();
            if (tally.made >= npcs && tally.awake >= npcs) break;
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            Fight::HealPlayer();
            pilot.Frames(1);
        }
        const FightTally start = fight.Look();
        std::vector<double> spans;
        // Reserved ahead, so the list does not reallocate between measured frames.
        spans.reserve(kMeasuredFrames);
        int fewestAwake = start.awake;
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            // Healing, storing the time and the look at each thirtieth frame all lie outside the
            // two clock readings, so only the frame itself is timed.
            Fight::HealPlayer();
            const auto began = std::chrono::steady_clock::now();
            MeasuredFrame(pilot);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
            spans.push_back(took.count());
            if (frame % 30 == 29) fewestAwake = std::min(fewestAwake, fight.Look().awake);
        }
        const FightTally end = fight.Look();
        const double seconds = kMeasuredFrames * options.frameSeconds;
        fmt::print(stderr,
                   "fight of {} in {}: {}; made {}, awake {} at the start, {} at least, {} at the end; alive {} then "
                   "{}; with a target {} then {}; health lost {:.0f}/s; sounds {}\n",
                   npcs, kFightSector, fight.Description(), start.made, start.awake, fewestAwake, end.awake,
                   start.alive, end.alive, start.targeting, end.targeting,
                   (end.healthLost - start.healthLost) / seconds, SoundsBetween(start, end, seconds));
        // Tested after the summary is printed, so a run that gives no result still leaves its
        // figures in the log.
        if (start.made < npcs) {
            fmt::print(stderr, "fight of {}: only {} NPCs were made\n", npcs, start.made);
            return std::nullopt;
        }
        return FightFrames{Percentile(spans, 0.5), Percentile(spans, 0.99)};
    } catch (const std::exception& error) {
        fmt::print(stderr, "fight of {}: {}\n", npcs, error.what());
        return std::nullopt;
    }
}

}  // namespace bench
