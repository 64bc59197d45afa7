#pragma once

#include "engine/physics/collision_matrix.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

namespace physics_detail {
struct ColliderState;
}  // namespace physics_detail

/// A call that a search makes for each member it tells of, without a copy of the callable or an allocation: it
/// refers to the caller's callable, which outlives the search.
template <class Signature>
class MemberCall;

template <class Result, class... Args>
class MemberCall<Result(Args...)> {
public:
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, MemberCall> &&
             std::is_invocable_r_v<Result, Callable&, Args...>)
        MemberCall(Callable&& callable)  // NOLINT(google-explicit-constructor): made where a lambda is passed
        : callable_(const_cast<void*>(static_cast<const void*>(&callable))),
          call_([](void* referred, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(referred))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

private:
    void* callable_;
    Result (*call_)(void*, Args...);
};

/// A chosen few of one world's colliders, for callers that search them by many circles between two changes of
/// the world (the units that every sight circle looks for among the walls and props). A search finds what
/// PhysicsWorld::OverlapCircle would find among the members, in its order, but reads only the members near the
/// circle.
///
/// The members are chosen again whenever the world's Version, or a key of the caller's (whatever else its choice
/// depends on), has changed since they were last chosen. Between two choices the members are the same colliders,
/// so a member's index names one collider until the next choice.
class ColliderSet {
public:
    /// Asked of every collider of the world that has shapes, in the world's order, while the members are chosen:
    /// whether the collider is one. slot is its place among those colliders: a small number that a caller may keep
    /// a table of what it learns of each collider by (a slot may pass to another collider when colliders come or
    /// go: tell them apart by their CreationIndex). Members are numbered in the order in which they were accepted.
    using Chooser = std::function<bool(Collider& collider, std::uint32_t slot)>;

    /// Whether the members were chosen for this world at its Version with this key.
    bool Holds(const PhysicsWorld& world, std::uint64_t key) const;
    /// Chooses the members again unless Holds; true when it chose them again.
    bool Refresh(const PhysicsWorld& world, std::uint64_t key, const Chooser& choose);

    std::size_t Size() const { return members_.size(); }
    Collider* Member(std::size_t index) const { return members_[index].collider; }
    std::uint32_t SlotOf(std::size_t index) const { return members_[index].slot; }

    /// The members on the mask's layers that the circle meets, as indexes, in the world's OverlapCircle order
    /// (nearest first, then the older first, each once). When keep is given it is asked of each member that the
    /// circle meets (by its index), before the order is made, and those that it refuses are left out. Finds
    /// nothing in another world than the last Refresh's, or once the world has changed since (a member may be
    /// gone).
    void OverlapCircle(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                       std::vector<std::size_t>& results, const std::function<bool(std::size_t)>& keep = nullptr) const;
    /// The same members as OverlapCircle, each once and in no set order, each with the distance from the centre
    /// by which OverlapCircle orders them (then by CreationIndex): for callers that want the nearest of what they
    /// accept, without every member being put in order.
    void ForEachMet(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                    MemberCall<void(std::size_t index, float distance)> met) const;
    /// For a caller that wants, of the members that ForEachMet would tell of, one whose object (its collider's
    /// owner, where it stands now, moved since the last step or not) stands nearest the centre. Tells met of the
    /// same members with the same distances, but nearest cells first; met returns the distance of an object from
    /// the centre beyond which no member interests it any more (infinity while nothing does), and the members
    /// whose objects certainly stand farther than that are left out. Of those that it tells of, those nearer than
    /// the last returned distance are all there are.
    /// tags: a member of one small circle with none of these tags (see Tag) may be left out; no other is.
    void ForEachMetNearest(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask,
                           MemberCall<float(std::size_t index, float distance)> met,
                           std::uint64_t tags = kEveryTag) const;

    /// Every tag: what each member holds from a choice until it is tagged.
    static constexpr std::uint64_t kEveryTag = ~std::uint64_t{0};
    /// Gives each member the tags (bits of the caller's meaning) that tagOf answers for its index, until the next
    /// choice or Tag: a nearest-first search for some tags passes over the members without one of them, and
    /// over whole cells that hold none. The caller tags again whenever what its tags stand for may have changed.
    void Tag(MemberCall<std::uint64_t(std::size_t index)> tagOf) const;

private:
    /// Tells met of each member on the mask's layers that the circle meets, once, at its nearest.
    /// nearest: tells the cells in the order of the least distance from the centre of their members' objects, and
    /// stops before a cell whose least distance exceeds what met last returned (met returns a float).
    /// tags: a nearest-first search passes over the placed members with none of them.
    template <bool nearest, class Met>
    void Search(const PhysicsWorld& world, glm::vec2 center, float radius, LayerMask mask, const Met& met,
                std::uint64_t tags = kEveryTag) const;
    /// Works out again, when a member's object may have moved since, how far each cell's objects stand at most
    /// from their members' centres.
    void KnowReach(float unitsPerMetre) const;

    /// What a search reads of a member, taken when it was chosen, in the simulation's frame.
    struct Entry {
        Collider* collider = nullptr;
        const physics_detail::ColliderState* state = nullptr;
        std::uint64_t serial = 0;
        std::uint32_t slot = 0;
        int layer = 0;
        bool oneCircle = false;  ///< else searched by each of its shapes
        float centreX = 0, centreY = 0, radius = 0;
    };
    /// A member of one small circle, kept in a cell of the grid by its centre with what a search reads of it
    /// first, so that the search walks the members near the circle in the order of its memory.
    struct Placed {
        std::uint64_t cell;
        float centreX, centreY, radius;
        std::uint32_t index;
        int layer;
        mutable std::uint64_t tags = kEveryTag;
        friend bool operator<(const Placed& a, const Placed& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
        }
    };

    const PhysicsWorld* world_ = nullptr;
    std::uint64_t version_ = 0;
    std::uint64_t key_ = 0;
    std::vector<Entry> members_;
    /// The members of one small circle each, by cell.
    std::vector<Placed> placed_;
    /// A cell that holds placed members: its run of placed_, how far its members' objects stand at most from
    /// their centres, in the scene's units (infinite when one of them stands nowhere), and every tag of a member.
    struct Cell {
        std::uint64_t key;
        std::uint32_t begin, end;
        mutable float reach;
        mutable std::uint64_t tags = kEveryTag;
    };
    std::vector<Cell> cells_;
    /// The count of moves (move_watch::Moves) at which the cells' reach was worked out, and whether it was since the
    /// last choice.
    mutable std::uint64_t reachMoves_ = 0;
    mutable bool reachKnown_ = false;
    /// The other members (several shapes, or circles wider than a cell): every search tries each of them.
    std::vector<std::uint32_t> wide_;
    /// The widest radius among the placed members, and the side of a cell, both in the simulation's lengths.
    float placedReach_ = 0;
    float cell_ = 1;
};

}  // namespace engine
