/*
 * Tracks the enabled toggles of a group and turns the others off when one turns on.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

Toggle* ToggleGroup::Active() const {
    for (const Ref<Toggle>& toggle : toggles_)
        if (toggle && toggle->IsOn()) return toggle.Get();
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
    // A toggle that arrives already on wins over the one that was on.
    if (toggle.IsOn()) TurnedOn(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, Ref<Toggle>(toggle)); }

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Turning a toggle off runs its handlers, which may register or unregister members; the loop
    // walks a copy so that its iterators stay valid.
    const auto members = toggles_;
    for (const Ref<Toggle>& other : members)
        if (other && other.Get() != &toggle && other->IsOn()) other->SetIsOn(false);
}

}  // namespace engine
