#include "engine/scene/live_register.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <compare>
#include <span>

namespace engine {

bool LiveRegister::Live(const Component& component, unsigned kind) {
    if (!(component.kinds_ & kind) || !component.ActiveAndEnabled()) return false;
    if (!(kind & Component::kDrawnKind)) return component.started_;
    for (const SceneObject* object = &component.Owner(); object; object = object->Parent())
        if (object->Destroying()) return false;
    return true;
}

bool LiveRegister::Before(const Entry& a, const Entry& b) {
    // The objects' parts first: an object before its descendants, which its part begins.
    const std::span objectA(a.key.data(), a.key.size() - 1), objectB(b.key.data(), b.key.size() - 1);
    const auto objects =
        std::lexicographical_compare_three_way(objectA.begin(), objectA.end(), objectB.begin(), objectB.end());
    if (std::is_neq(objects)) return std::is_lt(objects);
    return a.key.back() < b.key.back();
}

std::vector<std::uint64_t> LiveRegister::KeyOf(const Component& component) {
    std::vector<std::uint64_t> key;
    for (const SceneObject* object = &component.Owner(); object; object = object->Parent())
        key.push_back(object->birth_);
    std::reverse(key.begin(), key.end());
    key.push_back(component.birth_);
    return key;
}

void LiveRegister::Changed() {
    // Drawing asks whether anything it collects changed: the steps' lists do not count.
    if (kind_ & Component::kDrawnKind) ++changes_;
}

void LiveRegister::Insert(Component& component) {
    component.listed_ |= static_cast<std::uint8_t>(kind_);
    Changed();
    Entry entry{&component, KeyOf(component)};
    if (walking_ && &component == inHand_ && cursor_ < entries_.size() && !entries_[cursor_].component &&
        entries_[cursor_].key == entry.key) {
        // The one in hand comes back where it stood, which the walk has reached already: into its own gap.
        entries_[cursor_].component = &component;
        --gaps_;
        return;
    }
    if (unsorted_ || renumberedSeen_ != renumbered_) {
        // The kept keys are stale: the next reading works them all out again.
        entries_.push_back(std::move(entry));
        unsorted_ = true;
        return;
    }
    const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, Before);
    // Inserted before the entry that a walk is at: the walk stays at that entry.
    if (walking_ && static_cast<std::size_t>(place - entries_.begin()) <= cursor_) ++cursor_;
    entries_.insert(place, std::move(entry));
}

void LiveRegister::Remove(Component& component) {
    if (!(component.listed_ & kind_)) return;
    component.listed_ &= static_cast<std::uint8_t>(~kind_);
    Changed();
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

void LiveRegister::Review(Component& component) {
    if (!(component.kinds_ & kind_)) return;
    const bool live = Live(component, kind_);
    if (live == ((component.listed_ & kind_) != 0)) return;
    if (live)
        Insert(component);
    else
        Remove(component);
}

const std::vector<LiveRegister::Entry>& LiveRegister::Entries() {
    if (walking_) return entries_;
    if (gaps_ > 0) {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.component; });
        gaps_ = 0;
    }
    if (!unsorted_ && renumberedSeen_ == renumbered_) return entries_;
    // Siblings numbered again: the keys again, and (to be sure) what is no longer live leaves.
    std::erase_if(entries_, [this](Entry& entry) {
        if (Live(*entry.component, kind_)) return false;
        entry.component->listed_ &= static_cast<std::uint8_t>(~kind_);
        return true;
    });
    for (Entry& entry : entries_) entry.key = KeyOf(*entry.component);
    std::sort(entries_.begin(), entries_.end(), Before);
    renumberedSeen_ = renumbered_;
    unsorted_ = false;
    Changed();
    return entries_;
}

}  // namespace engine
