#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

#include <vector>

namespace engine {

/// A button. Its authored calls (`onClick`) and its run-time listeners (`OnClick`) are kept apart, so code
/// can replace its own listeners without touching what the screen's author bound. A finger click runs both
/// while it is interactable; Click() runs both from code, shown or not.
class Button final : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Button>& schema) {
        schema.Inherit<Selectable>();
        schema.Optional("onClick", &Button::onClick_);
        schema.Action("Click", &Button::Click);
    }

    /// The authored calls first, then the run-time listeners.
    void Click();

    const std::vector<ActionCall>& AuthoredCalls() const { return onClick_; }
    void AddAuthoredCall(ActionCall call) { onClick_.push_back(std::move(call)); }

    Event<> OnClick;

    void OnPointerClick(const PointerEvent& event) override;

private:
    std::vector<ActionCall> onClick_;
};

}  // namespace engine
