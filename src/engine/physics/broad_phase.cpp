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
/// How much further than its reach a search looks for the centres of boxes no larger than a cell.
constexpr float kCentreReach = kCell / 2 + 0.01f;
/// A box or a circle over more cells than this is searched as a whole instead.
constexpr std::int64_t kMostCells = 4096;
/// The table of lists starts with this many and doubles while it holds more entries than half its lists.
constexpr std::size_t kFirstLists = 1024;

std::int64_t CellOf(float at) { return static_cast<std::int64_t>(std::floor(at / kCell)); }

}  // namespace

Grid::Cells Grid::Span(glm::vec2 lower, glm::vec2 upper, bool& finite) {
    constexpr float kFarthest = 1e8f;
    finite = std::abs(lower.x) < kFarthest && std::abs(lower.y) < kFarthest && std::abs(upper.x) < kFarthest &&
             std::abs(upper.y) < kFarthest;
    Cells cells;
    if (!finite) return cells;
    cells = {CellOf(lower.x), CellOf(lower.y), CellOf(upper.x), CellOf(upper.y)};
    finite = (cells.upperX - cells.lowerX + 1) * (cells.upperY - cells.lowerY + 1) <= kMostCells;
    return cells;
}

Grid::Cells Grid::CellsOf(glm::vec2 lower, glm::vec2 upper) {
    bool fits = false;
    Cells cells = Span(lower, upper, fits);
    if (!fits) return {.whole = true};
    if (upper.x - lower.x <= kCell && upper.y - lower.y <= kCell) {
        const glm::vec2 centre = (lower + upper) * 0.5f;
        return {CellOf(centre.x), CellOf(centre.y), CellOf(centre.x), CellOf(centre.y)};
    }
    cells.large = true;
    return cells;
}

std::vector<Grid::Entry>& Grid::List(std::int64_t x, std::int64_t y) {
    const auto hash =
        static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    return lists_[(hash >> 32) & (lists_.size() - 1)];
}

void Grid::Enter(const Entry& entry, const Cells& cells) {
    if (cells.whole) {
        whole_.push_back(entry);
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x) {
            Entry& added = List(x, y).emplace_back(entry);
            added.x = static_cast<std::int32_t>(x);
            added.y = static_cast<std::int32_t>(y);
        }
    entries_ += static_cast<std::size_t>((cells.upperX - cells.lowerX + 1) * (cells.upperY - cells.lowerY + 1));
}

void Grid::Leave(std::uint32_t slot, const Cells& cells) {
    // A list holds a slot once for each of its cells that the box covers: each cell takes one out.
    const auto drop = [slot](std::vector<Entry>& list) {
        const auto at = std::find_if(list.begin(), list.end(), [slot](const Entry& e) { return e.slot == slot; });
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

void Grid::Update(const Entry& entry, const Cells& cells) {
    const auto update = [&entry](std::vector<Entry>& list) {
        for (Entry& at : list)
            if (at.slot == entry.slot) {
                at.lower = entry.lower;
                at.upper = entry.upper;
            }
    };
    if (cells.whole) {
        update(whole_);
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x) update(List(x, y));
}

void Grid::Grow() {
    lists_.assign(std::max(kFirstLists, lists_.size() * 2), {});
    entries_ = 0;
    whole_.clear();
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].collider) Enter(boxes_[slot], slots_[slot].cells);
}

std::uint32_t Grid::Place(std::uint32_t slot, Collider* collider, glm::vec2 lower, glm::vec2 upper) {
    if (lists_.empty()) Grow();
    const glm::vec2 margin(BroadPhase::kMargin, BroadPhase::kMargin);
    lower -= margin;
    upper += margin;
    const Cells cells = CellsOf(lower, upper);
    if (slot == kNone) {
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
            boxes_.emplace_back();
            seen_.push_back(0);
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        slots_[slot] = {collider, cells};
        boxes_[slot] = {.lower = lower, .upper = upper, .collider = collider, .slot = slot, .large = cells.large};
        Enter(boxes_[slot], cells);
    } else {
        Slot& placed = slots_[slot];
        boxes_[slot] = {.lower = lower, .upper = upper, .collider = collider, .slot = slot, .large = cells.large};
        placed.collider = collider;
        if (placed.cells == cells) {
            Update(boxes_[slot], cells);
        } else {
            Leave(slot, placed.cells);
            placed.cells = cells;
            Enter(boxes_[slot], cells);
        }
    }
    if (2 * entries_ > lists_.size()) Grow();
    return slot;
}

void Grid::Remove(std::uint32_t slot) {
    if (slot >= slots_.size() || !slots_[slot].collider) return;
    Leave(slot, slots_[slot].cells);
    slots_[slot] = {};
    boxes_[slot] = {};
    freeSlots_.push_back(slot);
}

void Grid::Near(glm::vec2 center, float radius, std::vector<NearCollider>& results) {
    results.clear();
    if (!(radius >= 0)) return;
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    // Beyond the reach from the circle's centre a box holds nothing that the circle meets.
    const float reach = radius + BroadPhase::kMargin;
    const float reachSquared = reach * reach;
    const auto meets = [&](const Entry& entry) {
        const glm::vec2 gap = center - glm::clamp(center, entry.lower, entry.upper);
        return glm::dot(gap, gap) <= reachSquared;
    };
    for (const Entry& entry : whole_)
        if (meets(entry)) results.push_back({entry.collider, entry.slot});
    const glm::vec2 around(reach + kCentreReach, reach + kCentreReach);
    bool fits = false;
    const Cells cells = Span(center - around, center + around, fits);
    if (!fits) {
        for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
            if (slots_[slot].collider && !slots_[slot].cells.whole && meets(boxes_[slot]))
                results.push_back({boxes_[slot].collider, slot});
        return;
    }
    for (std::int64_t y = cells.lowerY; y <= cells.upperY; ++y)
        for (std::int64_t x = cells.lowerX; x <= cells.upperX; ++x)
            for (const Entry& entry : List(x, y)) {
                if (entry.x != x || entry.y != y || !meets(entry)) continue;
                if (entry.large) {
                    // Kept in each of its cells: taken at the first.
                    if (seen_[entry.slot] == stamp_) continue;
                    seen_[entry.slot] = stamp_;
                }
                results.push_back({entry.collider, entry.slot});
            }
}

}  // namespace physics_detail

void BroadPhase::CollidersNear(const PhysicsWorld& world, glm::vec2 center, float radius,
                               std::vector<NearCollider>& results) {
    world.CollidersNear(center, radius, results);
}

}  // namespace engine
