/*
 * Turns pointer presses and releases on the button into global fire events, ignoring the pointer's
 * details.
 */
#include "ui/hud/fire_click.h"

#include "core/events/global_events.h"

namespace greyfen {

void FireClick::OnPointerDown(const engine::PointerEvent&) { GlobalEvents::SendOnFireButtonDown(); }

void FireClick::OnPointerUp(const engine::PointerEvent&) { GlobalEvents::SendOnFireButtonUp(); }

}  // namespace greyfen
