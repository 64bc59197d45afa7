#include "engine/physics/broad_phase.h"

#include "engine/physics/broad_phase_grid.h"
#include "engine/physics/physics_world.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace physics_detail {
namespace {

/// The side of a cell, in world units: about a unit's size, well under a sight circle.
constexpr float kCell = 4;
/// A box or a circle over more cells than this is searched as a whole instead.
constexpr std::int64_t kMostCells = 4096;
/// The table of lists starts with this many and doubles while it holds more than two entries a list.
constexpr std::size_t kFirstLists = 1024;

}  // namespace

Grid::Cells Grid::CellsOf(glm::vec2 lower, glm::vec2 upper) {
    constexpr float kFarthest = 1e8f;
    Cells cells;
    if (!(std::abs(lower.x) < kFarthest && std::abs(lower.y) < kFarthest && std::abs(upper.x) < kFarthest &&
          std::abs(upper.y) < kFarthest)) {
        cells.whole = true;
        return cells;
    }
    cells.lowerX = static_cast<std::int64_t>(std::floor(lower.x / kCell));
    cells.lowerY = static_cast<std::int64_t>(std::floor(lower.y / kCell));
    cells.upperX = static_cast<std::int64_t>(std::floor(upper.x / kCell));
    cells.upperY = static_cast<std::int64_t>(std::floor(upper.y / kCell));
    if ((cells.upperX - cells.lowerX + 1) * (cells.upperY - cells.lowerY + 1) > kMostCells) cells = {.whole = true};
    return cells;
}

std::vector<std::uint32_t>& Grid::List(std::int64_t x, std::int64_t y) {
    const auto hash = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    return lists_[(hash >> 32) & (lists_.size() - 1)];
}

void Grid::Enter(std::uint32_t slot, const Cells& cells) {
    if (cells.whole) {
        whole_.push_back(slot);
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x) List(x, y).push_back(slot);
    entries_ += static_cast<std::size_t>((cells.upperX - cells.lowerX + 1) * (cells.upperY - cells.lowerY + 1));
}

void Grid::Leave(std::uint32_t slot, const Cells& cells) {
    const auto drop = [slot](std::vector<std::uint32_t>& list) {
        const auto at = std::find(list.begin(), list.end(), slot);
        if (at == list.end()) return;
        *at = list.back();
        list.pop_back();
    };
    if (cells.whole) {
        drop(whole_);
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x) drop(List(x, y));
    entries_ -= static_cast<std::size_t>((cells.upperX - cells.lowerX + 1) * (cells.upperY - cells.lowerY + 1));
}

void Grid::Grow() {
    lists_.assign(std::max(kFirstLists, lists_.size() * 2), {});
    entries_ = 0;
    whole_.clear();
    for (std::uint32_t slot = 0; slot < boxes_.size(); ++slot)
        if (boxes_[slot].collider) Enter(slot, boxes_[slot].cells);
}

std::uint32_t Grid::Place(std::uint32_t slot, Collider* collider, glm::vec2 lower, glm::vec2 upper) {
    if (lists_.empty()) Grow();
    const glm::vec2 margin(BroadPhase::kMargin, BroadPhase::kMargin);
    lower -= margin;
    upper += margin;
    const Cells cells = CellsOf(lower, upper);
    if (slot == kNone) {
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(boxes_.size());
            boxes_.emplace_back();
            seen_.push_back(0);
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        boxes_[slot] = {collider, lower, upper, cells};
        ++count_;
        Enter(slot, cells);
    } else {
        Box& box = boxes_[slot];
        box.collider = collider;
        box.lower = lower;
        box.upper = upper;
        if (!(box.cells == cells)) {
            Leave(slot, box.cells);
            box.cells = cells;
            Enter(slot, cells);
        }
    }
    if (entries_ > 2 * lists_.size()) Grow();
    return slot;
}

void Grid::Remove(std::uint32_t slot) {
    if (slot >= boxes_.size() || !boxes_[slot].collider) return;
    Leave(slot, boxes_[slot].cells);
    boxes_[slot] = {};
    freeSlots_.push_back(slot);
    --count_;
}

void Grid::Near(glm::vec2 center, float radius, std::vector<NearCollider>& results) {
    results.clear();
    if (!(radius >= 0)) return;
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    // Beyond the reach from the circle's centre a box holds nothing that the circle meets.
    const float reachSquared = (radius + BroadPhase::kMargin) * (radius + BroadPhase::kMargin);
    const auto take = [&](std::uint32_t slot) {
        if (seen_[slot] == stamp_) return;
        seen_[slot] = stamp_;
        const Box& box = boxes_[slot];
        const glm::vec2 gap = center - glm::clamp(center, box.lower, box.upper);
        if (glm::dot(gap, gap) > reachSquared) return;
        results.push_back({box.collider, slot});
    };
    for (std::uint32_t slot : whole_) take(slot);
    const glm::vec2 reach(radius + BroadPhase::kMargin, radius + BroadPhase::kMargin);
    const Cells cells = CellsOf(center - reach, center + reach);
    if (cells.whole) {
        for (std::uint32_t slot = 0; slot < boxes_.size(); ++slot)
            if (boxes_[slot].collider) take(slot);
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x)
            for (std::uint32_t slot : List(x, y)) take(slot);
}

}  // namespace physics_detail

void BroadPhase::CollidersNear(const PhysicsWorld& world, glm::vec2 center, float radius,
                               std::vector<NearCollider>& results) {
    world.CollidersNear(center, radius, results);
}

}  // namespace engine
