#pragma once

#include "engine/physics/broad_phase.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

namespace physics_detail {

/// The boxes of one world's colliders, sorted into square cells and kept up to date in place: the world places
/// a collider again when its box may have changed and takes it out when it loses its shapes. A collider whose
/// box stays in the same cells only has its box replaced. The cells are kept in a table of lists by a hash of
/// their place, so distant cells may share a list; a search tests every box it meets against the circle anyway.
class Grid {
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    /// Places the collider's box, widened by the margin, under its slot; a collider without one (kNone) takes a
    /// free slot, which is returned.
    std::uint32_t Place(std::uint32_t slot, Collider* collider, glm::vec2 lower, glm::vec2 upper);
    /// Takes the slot's collider out; the slot may serve another collider from then on.
    void Remove(std::uint32_t slot);
    /// See BroadPhase::CollidersNear.
    void Near(glm::vec2 center, float radius, std::vector<NearCollider>& results);
    /// Colliders placed.
    std::size_t Count() const { return count_; }

private:
    /// A range of cells, from lower to upper inclusive; `whole` for a box over too many cells (or not finite),
    /// which is searched by every query instead.
    struct Cells {
        std::int64_t lowerX = 0, lowerY = 0, upperX = -1, upperY = -1;
        bool whole = false;
        bool operator==(const Cells&) const = default;
    };
    struct Box {
        Collider* collider = nullptr;  ///< nullptr: a free slot
        glm::vec2 lower{0, 0}, upper{0, 0};
        Cells cells;
    };

    static Cells CellsOf(glm::vec2 lower, glm::vec2 upper);
    std::vector<std::uint32_t>& List(std::int64_t x, std::int64_t y);
    void Enter(std::uint32_t slot, const Cells& cells);
    void Leave(std::uint32_t slot, const Cells& cells);
    /// Makes the table of lists larger as the entries grow, and sorts every entry in again.
    void Grow();

    std::vector<Box> boxes_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::vector<std::uint32_t>> lists_;
    std::size_t entries_ = 0;  ///< (cell, slot) entries in the lists
    std::size_t count_ = 0;
    std::vector<std::uint32_t> whole_;  ///< slots of boxes over too many cells
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
