#include "engine/scene/drawn_register.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <compare>
#include <span>

namespace engine {

bool DrawnRegister::Live(const Component& component) {
    if (!component.ActiveAndEnabled()) return false;
    for (const SceneObject* object = &component.Owner(); object; object = object->Parent())
        if (object->Destroying()) return false;
    return true;
}

bool DrawnRegister::Before(const Entry& a, const Entry& b) {
    // The objects' parts first: an object before its descendants, which its part begins.
    const std::span objectA(a.key.data(), a.key.size() - 1), objectB(b.key.data(), b.key.size() - 1);
    const auto objects =
        std::lexicographical_compare_three_way(objectA.begin(), objectA.end(), objectB.begin(), objectB.end());
    if (objects != 0) return objects < 0;
    return a.key.back() < b.key.back();
}

std::vector<std::uint64_t> DrawnRegister::KeyOf(const Component& component) {
    std::vector<std::uint64_t> key;
    for (const SceneObject* object = &component.Owner(); object; object = object->Parent())
        key.push_back(object->birth_);
    std::reverse(key.begin(), key.end());
    key.push_back(component.birth_);
    return key;
}

void DrawnRegister::Insert(Component& component) {
    component.drawnListed_ = true;
    ++changes_;
    Entry entry{&component, KeyOf(component)};
    if (unsorted_ || renumberedSeen_ != renumbered_) {
        // The kept keys are stale: the next reading works them all out again.
        entries_.push_back(std::move(entry));
        unsorted_ = true;
        return;
    }
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, Before);
    entries_.insert(place, std::move(entry));
}

void DrawnRegister::Remove(Component& component) {
    if (!component.drawnListed_) return;
    component.drawnListed_ = false;
    ++changes_;
    // Keys are worked out afresh only while the tree has not moved since the list was sorted; otherwise the
    // entry is looked for one by one.
    // It leaves a gap, which keeps its key and so the order of the list, and which the next reading closes
    // with every other: a frame in which many go moves the list once.
    if (!unsorted_ && renumberedSeen_ == renumbered_) {
        const Entry probe{&component, KeyOf(component)};
        // Gaps left by this component before it came back share its key.
        for (auto at = std::lower_bound(entries_.begin(), entries_.end(), probe, Before);
             at != entries_.end() && !Before(probe, *at); ++at)
            if (at->component == &component) {
                at->component = nullptr;
                ++gaps_;
                return;
            }
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.component == &component; });
    if (found != entries_.end()) {
        found->component = nullptr;
        ++gaps_;
    }
}

void DrawnRegister::Review(Component& component) {
    const bool live = Live(component);
    if (live == component.drawnListed_) return;
    if (live)
        Insert(component);
    else
        Remove(component);
}

const std::vector<DrawnRegister::Entry>& DrawnRegister::Entries() {
    if (gaps_ > 0) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.component; });
        gaps_ = 0;
    }
    if (!unsorted_ && renumberedSeen_ == renumbered_) return entries_;
    // Siblings numbered again: the keys again, and (to be sure) what is no longer live leaves.
    std::erase_if(entries_, [](Entry& entry) {
        if (Live(*entry.component)) return false;
        entry.component->drawnListed_ = false;
        return true;
    });
    for (Entry& entry : entries_) entry.key = KeyOf(*entry.component);
    std::sort(entries_.begin(), entries_.end(), Before);
    renumberedSeen_ = renumbered_;
    unsorted_ = false;
    ++changes_;
    return entries_;
}

}  // namespace engine
