#pragma once
// Shared by the playthroughs of piles in a room: a member playing a prepared save, what its bag and the piles
// hold, a drop through an item's tooltip and a walk by the stick up to a place.
#include "coop.h"

#include "app/configuration.h"
#include "core/saves/b64x.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace coop {

/// A save prepared for a playthrough, kept beside the tests' content.
inline std::filesystem::path PreparedSave(const std::string& file) {
    return std::filesystem::path(GREYFEN_TEST_CONTENT_DIR).parent_path() / "data/saves" / file;
}

/// A cell as the "player" and "containers" queries tell it, without its amount: what must pass through a pile.
inline json WithoutAmount(json cell) {
    cell.erase("amount");
    return cell;
}

/// The first cell of a list that holds the item, if any.
inline std::optional<json> CellOf(const json& cells, const std::string& id) {
    for (const json& cell : cells)
        if (!cell.is_null() && cell["id"] == id) return cell;
    return std::nullopt;
}

inline int IndexOf(const json& cells, const std::string& id) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].is_null() && cells[i]["id"] == id) return static_cast<int>(i);
    return -1;
}

/// The piles of dropped items that a member sees.
inline std::vector<json> Piles(const json& containers) {
    std::vector<json> piles;
    for (const json& container : containers)
        if (container["pile"] == true) piles.push_back(container);
    return piles;
}

inline std::string CellName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Bag/Cells/Cell%02d", i);
    return name;
}

class PileCrew : public Crew {
protected:
    /// A game process that plays a prepared save, as a player does: the menu, the save's card, into its sector.
    std::size_t Veteran(const std::string& name, std::uint64_t seed, const std::filesystem::path& save) {
        std::ifstream in(save);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.empty()) throw pilot::CrewError("no prepared save " + save.string());
        const auto saves = logs_ / (name + "-data") / "saves";
        std::filesystem::create_directories(saves);
        std::ofstream(saves / (name + ".json")) << greyfen::B64X::Encrypt(text, greyfen::Configuration{}.saveKey);
        const std::size_t member = Player(name, seed, "");
        crew_.Step(2);
        Do(member, "tap Card0");
        // In the sector once the save's worn items are on.
        crew_.WaitUntil(
            member, "player",
            [](const json& bag) {
                return std::any_of(bag["worn"].begin(), bag["worn"].end(),
                                   [](const json& cell) { return cell["holds"].is_object(); });
            },
            60);
        crew_.Step(4);
        return member;
    }

    json Bag(std::size_t member) { return crew_.State(member, "player"); }

    /// Drops what a bag cell holds through its tooltip, as a player does.
    void DropFromCell(std::size_t member, int cell) {
        Do(member, "tap " + CellName(cell));
        crew_.Step(0.3);
        Do(member, "tap ItemTooltip/Window/Buttons/Drop");
        crew_.Step(0.5);
    }

    /// Where the member's own character stands.
    glm::vec2 OwnPosition(std::size_t member) {
        const json online = Online(member);
        for (const json& view : online["views"])
            if (view["mine"] == true && view["template"] == "online_player")
                return {view["position"][0].get<float>(), view["position"][1].get<float>()};
        throw pilot::CrewError(crew_.Name(member) + " has no character of its own online");
    }

    /// Pushes the stick toward a place in short legs, the others running meanwhile, until the member's character
    /// stands within reach of it.
    void WalkTo(std::size_t member, glm::vec2 place, float reach = 0.5f) {
        for (int leg = 0; leg < 120; ++leg) {
            const glm::vec2 offset = place - OwnPosition(member);
            if (glm::length(offset) <= reach) return;
            const glm::vec2 push = glm::normalize(offset);
            const double seconds = std::min(0.25, glm::length(offset) / 6.0);
            Do(member,
               "stick " + std::to_string(push.x) + " " + std::to_string(push.y) + " " + std::to_string(seconds));
            crew_.Step(0.05);
        }
        throw pilot::CrewError(crew_.Name(member) + " did not come near the place");
    }
};

}  // namespace coop
