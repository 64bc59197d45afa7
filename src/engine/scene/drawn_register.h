#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

/// The components of one scene that drawing collects (those of the drawn kind) and that are live now: enabled,
/// created, their object shown, and neither they nor any object above them going. Drawing reads this short
/// list in tree order instead of walking every object of the scene each frame.
///
/// The scene core keeps it as things change: a component enabled or disabled, an object shown or hidden, a
/// component or object destroyed, an object moved in the tree or into another scene. Tree order is kept by
/// keys of birth numbers (an object's among its siblings, a component's among its object's components), which
/// keep the order of the tree because objects and components come at the end of their lists: an object moved
/// to the end of other siblings leaves the register with its subtree and comes back with new keys, and a new
/// place among the siblings, which numbers them all again, renews the keys of every register.
class DrawnRegister {
public:
    struct Entry {
        Component* component;
        /// The birth numbers of the objects from the root down to its object, then the component's own.
        std::vector<std::uint64_t> key;
    };

    DrawnRegister() = default;
    DrawnRegister(const DrawnRegister&) = delete;
    DrawnRegister& operator=(const DrawnRegister&) = delete;

    /// Lists or unlists a component of the drawn kind as it is live now or not.
    void Review(Component& component);
    /// Unlists a component that goes (or leaves the scene).
    void Remove(Component& component);
    /// The live components, in tree order: an object's own before those of its subtree, an object's in the
    /// order in which they were added, and siblings' subtrees in the siblings' order.
    const std::vector<Entry>& Entries();

    /// Counts every change to any register's list or order: a list read after the same count is the same.
    static std::uint64_t Changes() { return changes_; }
    /// Siblings were numbered again: every register works out its keys on its next reading.
    static void Renumbered() { ++renumbered_; }
    /// Whether a component counts as live to drawing (see above).
    static bool Live(const Component& component);
    /// Whether entry a comes before entry b in tree order.
    static bool Before(const Entry& a, const Entry& b);

private:
    static std::vector<std::uint64_t> KeyOf(const Component& component);
    void Insert(Component& component);

    /// With gaps: entries whose components went (nullptr), kept in place until the next reading.
    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::uint64_t renumberedSeen_ = 0;  ///< renumberings of siblings when the keys were last worked out
    bool unsorted_ = false;             ///< entries were added after a renumbering, at the end
    inline static std::uint64_t changes_ = 0;
    inline static std::uint64_t renumbered_ = 0;
};

}  // namespace engine
