#include "engine/physics/broad_phase.h"

#include "engine/physics/physics_world.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

/// The side of a cell, in world units: about a unit's size, well under a sight circle.
constexpr float kCell = 4;
/// A box or a circle over more cells than this is searched as a whole instead.
constexpr std::int64_t kMostCells = 4096;

struct Cells {
    glm::i64vec2 lower, upper;
};

std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(y + (std::int64_t{1} << 31)) << 32) |
           static_cast<std::uint32_t>(x + (std::int64_t{1} << 31));
}

/// The cells that a box covers, or nothing when it is not finite or covers too many.
std::optional<Cells> CellRange(glm::vec2 lower, glm::vec2 upper) {
    constexpr float kFarthest = 1e8f;
    if (!(std::abs(lower.x) < kFarthest && std::abs(lower.y) < kFarthest && std::abs(upper.x) < kFarthest &&
          std::abs(upper.y) < kFarthest))
        return std::nullopt;
    const Cells cells{{static_cast<std::int64_t>(std::floor(lower.x / kCell)),
                       static_cast<std::int64_t>(std::floor(lower.y / kCell))},
                      {static_cast<std::int64_t>(std::floor(upper.x / kCell)),
                       static_cast<std::int64_t>(std::floor(upper.y / kCell))}};
    if ((cells.upper.x - cells.lower.x + 1) * (cells.upper.y - cells.lower.y + 1) > kMostCells) return std::nullopt;
    return cells;
}

/// The boxes of one world's colliders as the world stood at one version, sorted into cells.
class Grid {
public:
    void Build(const PhysicsWorld& world) {
        version_ = world.Version();
        world.Colliders(boxes_);
        cells_.clear();
        everywhere_.clear();
        const glm::vec2 margin(BroadPhase::kMargin, BroadPhase::kMargin);
        for (std::uint32_t index = 0; index < boxes_.size(); ++index) {
            ColliderBounds& box = boxes_[index];
            box.lower -= margin;
            box.upper += margin;
            if (const auto cells = CellRange(box.lower, box.upper)) {
                for (std::int64_t y = cells->lower.y; y <= cells->upper.y; ++y)
                    for (std::int64_t x = cells->lower.x; x <= cells->upper.x; ++x)
                        cells_.emplace_back(Key(x, y), index);
            } else {
                everywhere_.push_back(index);
            }
        }
        std::sort(cells_.begin(), cells_.end());
        seen_.assign(boxes_.size(), 0);
        stamp_ = 0;
    }

    bool Holds(const PhysicsWorld& world) const { return version_ == world.Version(); }

    void Near(glm::vec2 center, float radius, std::vector<NearCollider>& results) {
        results.clear();
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        // Beyond the reach from the circle's centre a box holds nothing that the circle meets.
        const float reachSquared = (radius + BroadPhase::kMargin) * (radius + BroadPhase::kMargin);
        const auto take = [&](std::uint32_t index) {
            if (seen_[index] == stamp_) return;
            seen_[index] = stamp_;
            const ColliderBounds& box = boxes_[index];
            const glm::vec2 gap = center - glm::clamp(center, box.lower, box.upper);
            if (glm::dot(gap, gap) > reachSquared) return;
            results.push_back({box.collider, index});
        };
        for (std::uint32_t index : everywhere_) take(index);
        const glm::vec2 reach(radius + BroadPhase::kMargin, radius + BroadPhase::kMargin);
        const auto cells = CellRange(center - reach, center + reach);
        if (!cells) {
            for (std::uint32_t index = 0; index < boxes_.size(); ++index) take(index);
            return;
        }
        const auto [lower, upper] = *cells;
        for (std::int64_t y = lower.y; y <= upper.y; ++y) {
            const std::uint64_t last = Key(upper.x, y);
            auto at = std::lower_bound(cells_.begin(), cells_.end(),
                                       std::pair<std::uint64_t, std::uint32_t>{Key(lower.x, y), 0});
            for (; at != cells_.end() && at->first <= last; ++at) take(at->second);
        }
    }

private:
    std::uint64_t version_ = 0;
    /// The world's colliders in its order, each box widened by the margin; a collider's place here is its slot.
    std::vector<ColliderBounds> boxes_;
    /// (cell, box) for every cell that a box touches, by cell.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> cells_;
    /// Boxes too large for the cells.
    std::vector<std::uint32_t> everywhere_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};

}  // namespace

void BroadPhase::CollidersNear(const PhysicsWorld& world, glm::vec2 center, float radius,
                               std::vector<NearCollider>& results) {
    // One grid, for the world searched last: versions are unique across worlds, so a grid never passes for
    // another world's.
    static Grid grid;
    if (!grid.Holds(world)) grid.Build(world);
    if (!(radius >= 0)) {
        results.clear();
        return;
    }
    grid.Near(center, radius, results);
}

}  // namespace engine
