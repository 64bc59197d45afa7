#pragma once
// Shared by the playthroughs that win the detector's capture game: the push of its stick that steers the ring
// onto the circling artifact, from the game's state (the "detector" query).
#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace capture_game {

inline glm::vec2 PushTowardTheArtifact(const nlohmann::json& game) {
    const glm::vec2 ring{game["ring"][0].get<float>(), game["ring"][1].get<float>()};
    const glm::vec2 artifact{game["artifact"][0].get<float>(), game["artifact"][1].get<float>()};
    const glm::vec2 toward = artifact - ring;
    const float distance = glm::length(toward);
    return distance > 1 ? toward / distance * std::clamp(distance / 120, 0.25f, 1.0f) : glm::vec2(0);
}

}  // namespace capture_game
