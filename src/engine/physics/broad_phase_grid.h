#pragma once

#include "engine/physics/broad_phase.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

namespace physics_detail {

/// The boxes of one world's colliders, sorted into square cells and kept up to date in place: the world places
/// a collider again when its box may have changed and takes it out when it loses its shapes. A box no larger
/// than a cell is kept in the cell of its centre only, and a search looks half a cell further for it; a larger box
/// is kept in every cell it covers. A collider whose box stays in the same cells only has its box replaced. The
/// cells are kept in a table of lists by a hash of their place, so distant cells may share a list; a search tests
/// every box it meets against the circle anyway.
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

private:
    /// A range of cells, from lower to upper inclusive. `whole`: a box over too many cells (or not finite), kept
    /// apart and met by every search. `large`: a box over more than its centre's cell, kept in each of its cells.
    struct Cells {
        std::int64_t lowerX = 0, lowerY = 0, upperX = -1, upperY = -1;
        bool whole = false;
        bool large = false;
        bool operator==(const Cells&) const = default;
    };
    /// A box as a list keeps it for one cell, so that a search reads the lists alone. A list may serve other
    /// cells too: a search takes only the entries of the cell it looks at.
    struct Entry {
        glm::vec2 lower{0, 0}, upper{0, 0};
        Collider* collider = nullptr;
        std::uint32_t slot = 0;
        std::int32_t x = 0, y = 0;  ///< the cell
        bool large = false;
    };
    struct Slot {
        Collider* collider = nullptr;  ///< nullptr: a free slot
        Cells cells;
    };

    static Cells CellsOf(glm::vec2 lower, glm::vec2 upper);
    static Cells Span(glm::vec2 lower, glm::vec2 upper, bool& finite);
    std::vector<Entry>& List(std::int64_t x, std::int64_t y);
    void Enter(const Entry& entry, const Cells& cells);
    void Leave(std::uint32_t slot, const Cells& cells);
    /// Gives the entries of the slot in its cells the new box.
    void Update(const Entry& entry, const Cells& cells);
    /// Makes the table of lists larger as the entries grow, and sorts every entry in again.
    void Grow();

    std::vector<Slot> slots_;
    std::vector<Entry> boxes_;  ///< each slot's box, by slot, for the lists to be made again
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::vector<Entry>> lists_;
    std::size_t entries_ = 0;  ///< entries in the lists
    std::vector<Entry> whole_;
    std::vector<std::uint32_t> seen_;  ///< by slot, for large boxes met in several cells
    std::uint32_t stamp_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
