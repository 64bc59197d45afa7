#include "app/component_types.h"

#include "core/drawing/screen_shots_hero.h"
#include "core/drawing/sorting_tracker.h"
#include "core/interface/layout_group_finder.h"
#include "core/log/game_log.h"
#include "core/popups/message.h"
#include "core/popups/messenger.h"
#include "core/popups/new_level_message.h"
#include "core/saves/game_saver.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_manager_component.h"
#include "core/tick/tick_controller.h"
#include "crafting/toolset/toolset_panel.h"
#include "engine/scene/schema.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_container.h"
#include "inventory/quick_panel.h"
#include "model/items/item_rarity_colors.h"
#include "online/calendar/awards_calendar.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/faction_relation_panel.h"
#include "quests/fractions/reputation_container.h"
#include "quests/main_quests/main_quest_manager.h"
#include "quests/main_quests/quest_action_button.h"
#include "ui/labels/entity_info_label.h"
#include "ui/labels/online_entity_info_label.h"
#include "ui/periphery/periphery.h"
#include "ui/title/title_menu.h"
#include "ui/tooltip/modifier_value_image.h"
#include "world/camera/camera_border.h"
#include "world/camera/camera_view_changer.h"
#include "world/camera/radius_view.h"
#include "world/camera/see_radius.h"

namespace greyfen {
namespace {

void RegisterItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<ItemRarityColors>("ItemRarityColors");
    registry.Register<ItemContainer>("ItemContainer");
    registry.Register<CharacterInventory>("CharacterInventory");
    registry.Register<CharacterEquipment>("CharacterEquipment");
    registry.Register<InventorySystemController>("InventorySystemController");
    registry.Register<QuickPanel>("QuickPanel");
    registry.Register<Character>("Character");
    registry.Register<PlayerFactory>("PlayerFactory");
    registry.Register<ActiveTool>("ActiveTool");
    registry.Register<WeaponShoot>("WeaponShoot");
    registry.Register<PlayerAnimation>("PlayerAnimation");
    registry.Register<ToolsetPanel>("ToolsetPanel");
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TickController>("TickController");
    registry.Register<ScreenShotsHero>("ScreenShotsHero");
    registry.Register<SortingTracker>("SortingTracker");
    registry.Register<LayoutGroupFinder>("LayoutGroupFinder");
    registry.Register<TitleMenu>("TitleMenu");
    registry.Register<CameraViewChanger>("CameraViewChanger");
    registry.Register<CameraBorder>("CameraBorder");
    registry.Register<RadiusView>("RadiusView");
    registry.Register<SeeRadius>("SeeRadius");
    RegisterItemComponents(registry);
    registry.Register<PlayerStats>("PlayerStats");
    registry.Register<ExpBoosters>("ExpBoosters");
    registry.Register<MainQuestManager>("MainQuestManager");
    registry.Register<AwardsCalendar>("AwardsCalendar");
    registry.Register<Periphery>("Periphery");
    registry.Register<EntityInfoLabel>("EntityInfoLabel");
    registry.Register<OnlineEntityInfoLabel>("OnlineEntityInfoLabel");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundManagerComponent>("SoundManagerComponent");
    registry.Register<Message>("Message");
    registry.Register<Messenger>("Messenger");
    registry.Register<NewLevelMessage>("NewLevelMessage");
    registry.Register<GameLog>("GameLog");
    registry.Register<QuestActionButton>("QuestActionButton");
    registry.Register<FactionRelationPanel>("FactionRelationPanel");
    registry.Register<ReputationContainer>("ReputationContainer");
    registry.Register<GameSaver>("GameSaver");
    registry.Register<LoadResources>("LoadResources");
    registry.Register<ModifierValueImage>("ModifierValueImage");
}

}  // namespace greyfen
