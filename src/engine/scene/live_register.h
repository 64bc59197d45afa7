#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class SceneObject;

/// The components of one scene that have one kind (`Component::Kind`) and that are live for it now, in tree
/// order: for drawing, those that drawing collects (enabled, created, their object shown, and neither they nor
/// any object above them going); for a step of the frame, those that the step calls (started as well, and not
/// going themselves). Drawing and the frame's steps read these short lists instead of walking every object of
/// the scene each frame.
///
/// The scene core keeps them as things change: a component started, enabled or disabled, an object shown or
/// hidden, a component or object destroyed, an object moved in the tree or into another scene. Tree order is
/// kept by keys of birth numbers (an object's among its siblings, a component's among its object's
/// components), which keep the order of the tree because objects and components come at the end of their
/// lists: an object moved to the end of other siblings leaves the registers with its subtree and comes back
/// with new keys, and a new place among the siblings, which numbers them all again, renews the keys of every
/// register.
class LiveRegister {
public:
    struct Entry {
        Component* component;
        /// The birth numbers of the objects from the root down to its object, then the component's own.
        std::vector<std::uint64_t> key;
    };

    explicit LiveRegister(unsigned kind) : kind_(kind) {}
    LiveRegister(const LiveRegister&) = delete;
    LiveRegister& operator=(const LiveRegister&) = delete;

    unsigned Kind() const { return kind_; }
    /// Lists or unlists a component of the register's kind as it is live now or not.
    void Review(Component& component);
    /// Unlists a component that goes (or leaves the scene).
    void Remove(Component& component);
    /// The live components, in tree order: an object's own before those of its subtree, an object's in the
    /// order in which they were added, and siblings' subtrees in the siblings' order.
    const std::vector<Entry>& Entries();
    /// Calls each live component in tree order. Those that become live during the calls are called too when
    /// they come after the one in hand, as a walk of the tree would reach them; those that stop being live are
    /// not called. The one in hand, switched off and on again where it stands, is not called twice.
    template <class F>
    void ForEach(F&& call) {
        Entries();
        walking_ = true;
        // The components lie scattered: those a few entries ahead are asked for from memory while one is
        // called.
        constexpr std::size_t kAhead = 4;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            if (cursor_ + kAhead < entries_.size())
                if (const Component* ahead = entries_[cursor_ + kAhead].component) PrefetchComponent(ahead);
            if (Component* component = entries_[cursor_].component) {
                inHand_ = component;
                call(*component);
            }
        }
        inHand_ = nullptr;
        walking_ = false;
    }

    /// Counts every change to any drawing register's list or order: a list read after the same count is the
    /// same.
    static std::uint64_t Changes() { return changes_; }
    /// Siblings were numbered again: every register works out its keys on its next reading.
    static void Renumbered() { ++renumbered_; }
    /// Whether a component counts as live to a register of the kind (see above).
    static bool Live(const Component& component, unsigned kind);
    /// Whether entry a comes before entry b in tree order.
    static bool Before(const Entry& a, const Entry& b);

private:
    /// The lines of a component that a step's walk reads (its class's table, its flags).
    static void PrefetchComponent(const Component* component) {
        __builtin_prefetch(component);
        __builtin_prefetch(reinterpret_cast<const char*>(component) + 47);
    }
    static std::vector<std::uint64_t> KeyOf(const Component& component);
    void Insert(Component& component);
    void Changed();

    unsigned kind_;
    /// With gaps: entries whose components went (nullptr), kept in place until the next reading.
    std::vector<Entry> entries_;
    std::size_t gaps_ = 0;
    std::uint64_t renumberedSeen_ = 0;   ///< renumberings of siblings when the keys were last worked out
    bool unsorted_ = false;              ///< entries were added after a renumbering, at the end
    bool walking_ = false;               ///< ForEach is under way: the list keeps its gaps and its order
    std::size_t cursor_ = 0;             ///< the entry that ForEach is at
    const Component* inHand_ = nullptr;  ///< the component that ForEach calls now
    inline static std::uint64_t changes_ = 0;
    inline static std::uint64_t renumbered_ = 0;
};

}  // namespace engine
