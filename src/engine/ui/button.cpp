/*
 * Funnels a finger click into Click() once Usable() agrees; only the listeners run inside
 * Lifecycle::Guard.
 */
#include "engine/ui/button.h"

#include "engine/scene/lifecycle.h"

namespace engine {

void Button::Click() {
    InvokeAll(onClick_);
    Lifecycle::Guard(*this, "OnClick", [&] { OnClick.Raise(); });
}

void Button::OnPointerClick(const PointerEvent&) {
    if (Usable()) Click();
}

}  // namespace engine
