/*
 * Binds the bar's component types and the exit button to their registered names; the names are
 * separate string literals, so renaming a class leaves its registered name as it was.
 */
#include "online/bar/bar_components.h"

#include "engine/scene/schema.h"
#include "online/bar/bar_connection.h"
#include "online/bar/bar_entry.h"
#include "online/bar/bar_exit.h"
#include "online/bar/bar_load_panel.h"
#include "online/bar/bar_start.h"
#include "online/exits/exit_button.h"

namespace greyfen {

void RegisterBarComponents(engine::ComponentRegistry& registry) {
    registry.Register<BarEntry>("BarEntry");
    registry.Register<BarExit>("BarExit");
    registry.Register<BarConnection>("BarConnection");
    registry.Register<BarLoadPanel>("BarLoadPanel");
    registry.Register<BarStart>("BarStart");
    registry.Register<ExitButton>("ExitButton");
}

}  // namespace greyfen
