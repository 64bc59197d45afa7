#include "app/component_types.h"

#include "core/drawing/screen_shots_hero.h"
#include "core/drawing/sorting_tracker.h"
#include "core/interface/layout_group_finder.h"
#include "core/log/game_log.h"
#include "core/popups/message.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_manager_component.h"
#include "core/tick/tick_controller.h"
#include "engine/scene/schema.h"
#include "quests/main_quests/quest_action_button.h"
#include "ui/title/title_menu.h"

namespace greyfen {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TickController>("TickController");
    registry.Register<ScreenShotsHero>("ScreenShotsHero");
    registry.Register<SortingTracker>("SortingTracker");
    registry.Register<LayoutGroupFinder>("LayoutGroupFinder");
    registry.Register<TitleMenu>("TitleMenu");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundManagerComponent>("SoundManagerComponent");
    registry.Register<Message>("Message");
    registry.Register<GameLog>("GameLog");
    registry.Register<QuestActionButton>("QuestActionButton");
}

}  // namespace greyfen
