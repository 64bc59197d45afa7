/*
 * Ties the window component classes to string names in the engine's registry, one call for each
 * class. It creates no component and keeps no state. A class added to the list also needs its
 * header included above.
 */
#include "ui/windows/windows_components.h"

#include "engine/scene/schema.h"
#include "ui/windows/backpack_element.h"
#include "ui/windows/btn_group.h"
#include "ui/windows/button_manager.h"
#include "ui/windows/button_sound.h"
#include "ui/windows/dont_destroy_canvas.h"
#include "ui/windows/drop_down_localization.h"
#include "ui/windows/inventory_character_info.h"
#include "ui/windows/other_parameters_stats.h"
#include "ui/windows/other_parameters_text.h"
#include "ui/windows/player_stats_doll.h"
#include "ui/windows/raycast_mask_hole.h"
#include "ui/windows/statistics_doll.h"
#include "ui/windows/stats_panel.h"
#include "ui/windows/tab_button.h"
#include "ui/windows/tab_group.h"

namespace greyfen {

void RegisterWindowsComponents(engine::ComponentRegistry& registry) {
    // Each name is spelled like its class but is a separate string. Renaming a class therefore
    // leaves the registered name as it was, and changing the string changes the name by which the
    // registry knows the component.
    registry.Register<TabButton>("TabButton");
    registry.Register<TabGroup>("TabGroup");
    registry.Register<BtnGroup>("BtnGroup");
    registry.Register<ButtonManager>("ButtonManager");
    registry.Register<ButtonSound>("ButtonSound");
    registry.Register<InventoryCharacterInfo>("InventoryCharacterInfo");
    registry.Register<OtherParametersStats>("OtherParametersStats");
    registry.Register<OtherParametersText>("OtherParametersText");
    registry.Register<PlayerStatsDoll>("PlayerStatsDoll");
    registry.Register<StatsPanel>("StatsPanel");
    registry.Register<DontDestroyCanvas>("DontDestroyCanvas");
    registry.Register<DropDownLocalization>("DropDownLocalization");
    registry.Register<RaycastMaskHole>("RaycastMaskHole");
    registry.Register<BackpackElement>("BackpackElement");
    registry.Register<StatisticsDoll>("StatisticsDoll");
}

}  // namespace greyfen
