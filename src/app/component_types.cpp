/*
 * Ties the names that content uses for components to the C++ classes. RegisterGameComponents is
 * the entry point; it fills the registry it is handed, partly with its own lines, partly through
 * three helpers local to this file and partly through the lists that other modules keep. The calls
 * run straight down without a branch, so the names listed here are the same on each run. Nothing
 * is kept here: the result lives in that registry, except for the combat state behaviours, which
 * go to a shared one. It has to run before content that names these classes is read.
 */
#include "app/component_types.h"

#include "app/installers/character_installer.h"
#include "app/installers/enemy_installer.h"
#include "app/installers/game_scene_installer.h"
#include "app/installers/inject_objects_in_context.h"
#include "app/installers/menu_binding_installer.h"
#include "app/installers/player_factory_installer.h"
#include "app/installers/pools_installer.h"
#include "app/installers/project_context_installer.h"
#include "app/installers/sector_installer.h"
#include "app/installers/ui_installer.h"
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
#include "crafting/repair/repair_npc.h"
#include "crafting/repair/repair_panel.h"
#include "crafting/shelter/construct_object_adjustment_panel.h"
#include "crafting/shelter/construct_object_creator.h"
#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_objects.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/shelter/shelter_twin.h"
#include "crafting/toolset/toolset_panel.h"
#include "crafting/workbench/mod_button.h"
#include "crafting/workbench/workbench.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/schema.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/boxes/stash_factory.h"
#include "inventory/boxes/stash_spawn_zone.h"
#include "inventory/boxes/trap_explosion.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/dead_enemy_container.h"
#include "inventory/containers/determined_container.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/personal_stash.h"
#include "inventory/cooldown_handler.h"
#include "inventory/drops/drop_containers_pool.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_components.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_container.h"
#include "inventory/little_character_inventory.h"
#include "inventory/lockpick/lockpick.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "inventory/shop/prem_shop_block_panel.h"
#include "inventory/shop/premium_shop_manager.h"
#include "inventory/shop/shop_slot.h"
#include "inventory/stands/collection_stand.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/stands/stand_item.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/trade/barman.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "inventory/trade/traider.h"
#include "inventory/trade/traider_npc.h"
#include "inventory/use/use_handler.h"
#include "model/items/item_rarity_colors.h"
#include "npc/npc_components.h"
#include "online/ads/ads_controller.h"
#include "online/ads/crash_report_init.h"
#include "online/ads/process_deep_link_manager.h"
#include "online/ads/quest_ad_button.h"
#include "online/ads/rewarded_ads_button.h"
#include "online/bar/bar_components.h"
#include "online/calendar/awards_calendar.h"
#include "online/calendar/calendar_bootstrap.h"
#include "online/calendar/reward_message.h"
#include "online/calendar/reward_slot.h"
#include "online/calendar/timer_manager.h"
#include "online/chat/autoconnect_activator.h"
#include "online/chat/chat_log.h"
#include "online/chat/chat_manager.h"
#include "online/chat/friend_block.h"
#include "online/chat/friends_save.h"
#include "online/promo/promocode_entry.h"
#include "online/rooms/connection_state.h"
#include "online/rooms/idle_checker.h"
#include "online/rooms/is_mine.h"
#include "online/rooms/last_room_saver.h"
#include "online/rooms/multiplayer_panel.h"
#include "online/rooms/net_serializator.h"
#include "online/rooms/on_join_handler.h"
#include "online/rooms/online_player_tracker.h"
#include "online/rooms/reconnection_handler.h"
#include "online/rooms/room_connection.h"
#include "online/time/time_play_system.h"
#include "player/aim/aim_object.h"
#include "player/aim/aim_target.h"
#include "player/aim/human_aim.h"
#include "player/aim/rotation_target.h"
#include "player/animation/animator_link.h"
#include "player/animation/player_animation.h"
#include "player/appearance/character_customize.h"
#include "player/appearance/npc_customize.h"
#include "player/appearance/simple_customize.h"
#include "player/character/character.h"
#include "player/character/character_components.h"
#include "player/combat/active_tool.h"
#include "player/combat/combat_components.h"
#include "player/combat/player_attack.h"
#include "player/combat/player_weapon_controller.h"
#include "player/combat/tool_interaction_button.h"
#include "player/combat/weapon_shoot.h"
#include "player/coop/player_coop_interaction.h"
#include "player/coop/player_health_bar.h"
#include "player/death/player_death.h"
#include "player/death/player_death_counter.h"
#include "player/death/respawn_handle_ui.h"
#include "player/emotes/emotes.h"
#include "player/emotes/emotes_button.h"
#include "player/emotes/emotes_button_disabler.h"
#include "player/feedback/feedback_components.h"
#include "player/needs/needs_components.h"
#include "player/perks/perk_components.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "player/stats/player_stats.h"
#include "player/stun/human_stunned_component.h"
#include "player/weapon_views/weapon_view_components.h"
#include "quests/dialogue/dialogue_components.h"
#include "quests/fractions/faction_relation_panel.h"
#include "quests/fractions/reputation_container.h"
#include "quests/main_quests/main_quest_components.h"
#include "quests/side_quests/side_quest_components.h"
#include "ui/character_window/character_window_components.h"
#include "ui/developer/developer_components.h"
#include "ui/hud/buttons_manager.h"
#include "ui/hud/cooldown_visual.h"
#include "ui/hud/effect_visual.h"
#include "ui/hud/fire_click.h"
#include "ui/hud/flash_image.h"
#include "ui/hud/icon_button.h"
#include "ui/hud/mini_map_tasks.h"
#include "ui/hud/progression_bar.h"
#include "ui/hud/require_bar.h"
#include "ui/hud/tool_interaction_click.h"
#include "ui/hud/visual_cd_effect.h"
#include "ui/hud/wait_panel.h"
#include "ui/labels/canvas_sorting.h"
#include "ui/labels/entity_info_label.h"
#include "ui/labels/health_bar.h"
#include "ui/labels/info_label_sorting.h"
#include "ui/labels/info_labels_manager.h"
#include "ui/labels/label_spacing.h"
#include "ui/labels/neutral_npc_label.h"
#include "ui/labels/online_charecter_health_bar.h"
#include "ui/labels/online_entity_info_label.h"
#include "ui/labels/online_info_labe.h"
#include "ui/labels/twin_info_label.h"
#include "ui/labels/update_mirror_text.h"
#include "ui/menu/build_info_updater.h"
#include "ui/menu/character_info_cards_container.h"
#include "ui/menu/confirmation_manager.h"
#include "ui/menu/creation/character_create.h"
#include "ui/menu/creation/sprite_swaper.h"
#include "ui/menu/delete_all_characters.h"
#include "ui/menu/doll_portrait.h"
#include "ui/menu/grid_other_games.h"
#include "ui/menu/link_handler.h"
#include "ui/menu/panels_controller.h"
#include "ui/menu/patch_note_controller.h"
#include "ui/menu/session_info_card.h"
#include "ui/menu/simple_doll_info_card_animation.h"
#include "ui/menu/version_text.h"
#include "ui/outline/sprite_outline.h"
#include "ui/periphery/periphery.h"
#include "ui/quests/quest_ui_components.h"
#include "ui/settings/frame_counter.h"
#include "ui/settings/joystick_scaler.h"
#include "ui/settings/on_language_button.h"
#include "ui/settings/setting_menu.h"
#include "ui/settings/settings.h"
#include "ui/settings/settings_panel.h"
#include "ui/switchboard/shown_with_controls.h"
#include "ui/switchboard/ui_global_controller.h"
#include "ui/title/title_menu.h"
#include "ui/tooltip/modifier_value_image.h"
#include "ui/tutorial/first_run_tutorial.h"
#include "ui/tutorial/tutorial.h"
#include "ui/windows/windows_components.h"
#include "world/anomalies/anomaly_components.h"
#include "world/camera/camera_border.h"
#include "world/camera/camera_frustrum_culling_extension.h"
#include "world/camera/camera_view_changer.h"
#include "world/camera/radius_view.h"
#include "world/camera/see_radius.h"
#include "world/fishing/fishing_controller.h"
#include "world/keypad/code_panel.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/scene_transaction.h"
#include "world/locations/sector_bootstrap.h"
#include "world/locations/transition_point.h"
#include "world/locations/warp_point.h"
#include "world/shadows/shadow_controller.h"
#include "world/time/digital_clock.h"
#include "world/time/environment.h"
#include "world/time/game_time.h"
#include "world/travel/guide.h"
#include "world/travel/location_choose_menu.h"
#include "world/travel/world_map.h"
#include "world/visuals/birds.h"
#include "world/visuals/occlusion_2d.h"
#include "world/visuals/scroll.h"
#include "world/visuals/skew_quad.h"
#include "world/visuals/world_motions.h"
#include "world/zones/aura_object.h"
#include "world/zones/geiger.h"
#include "world/zones/radiation_zone.h"
#include "world/zones/save_zone.h"
#include "world/zones/swamp_zone.h"
#include "world/zones/watch_tower.h"
#include "world/zones/water.h"

namespace greyfen {
namespace {

// Goes well beyond items: the list also holds the player's aiming, combat, death, emotes and
// looks. In each line the template argument is the class and the string is the key that content
// writes. The compiler checks the class but not the string, so a slip in a key still builds, and
// the class can then no longer be reached under its expected name. In this file each key repeats
// its class name exactly, so a text search for a name found in content leads straight to the
// class.
void RegisterItemComponents(engine::ComponentRegistry& registry) {
    registry.Register<ItemRarityColors>("ItemRarityColors");
    // These four calls, down to the perks, add names that a search of this file won't find, since
    // the inventory, character, needs and perk modules keep their own lists. Look there before
    // adding a key here, so that one name doesn't get registered from two places.
    RegisterInventoryComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterNeedsComponents(registry);
    RegisterPerkComponents(registry);
    registry.Register<ActiveTool>("ActiveTool");
    registry.Register<WeaponShoot>("WeaponShoot");
    registry.Register<PlayerAnimation>("PlayerAnimation");
    registry.Register<AnimatorLink>("AnimatorLink");
    registry.Register<HumanAim>("HumanAim");
    registry.Register<AimObject>("AimObject");
    registry.Register<AimTarget>("AimTarget");
    registry.Register<RotationTarget>("RotationTarget");
    registry.Register<PlayerAttack>("PlayerAttack");
    registry.Register<PlayerDeath>("PlayerDeath");
    registry.Register<PlayerDeathCounter>("PlayerDeathCounter");
    registry.Register<RespawnHandleUI>("RespawnHandleUI");
    registry.Register<PlayerCoopInteraction>("PlayerCoopInteraction");
    // One of three health bar keys in this file; HealthBar and OnlineCharecterHealthBar stand in
    // the interface list. Each belongs to a class of its own, so exchanging one key for another in
    // content changes the class and not just a look.
    registry.Register<PlayerHealthBar>("PlayerHealthBar");
    registry.Register<PlayerWeaponController>("PlayerWeaponController");
    RegisterWeaponViewComponents(registry);
    registry.Register<HumanStunnedComponent>("HumanStunnedComponent");
    registry.Register<Emotes>("Emotes");
    registry.Register<EmotesButton>("EmotesButton");
    registry.Register<EmotesButtonDisabler>("EmotesButtonDisabler");
    registry.Register<SimpleCustomize>("SimpleCustomize");
    registry.Register<CharacterCustomize>("CharacterCustomize");
    // The key follows the class name, capitals included, and not the header, which is
    // npc_customize.h. Take the spelling for content from this line.
    registry.Register<NPCCustomize>("NPCCustomize");
    registry.Register<ToolsetPanel>("ToolsetPanel");
    // The manager, the menu and the pool for drops are registered here, but DropContainer itself
    // stands in RegisterInterfaceComponents. A change that touches the whole family has to look in
    // both lists.
    registry.Register<DropManager>("DropManager");
    registry.Register<DropItemMenu>("DropItemMenu");
    registry.Register<DropContainersPool>("DropContainersPool");
    RegisterFeedbackComponents(registry);
    RegisterCombatComponents(registry);
    // State behaviours are not components, so they go into the shared StateBehaviourRegistry and
    // not into the registry that was passed in. Filling a second ComponentRegistry therefore
    // reaches the same shared registry again, and a test that builds a fresh ComponentRegistry
    // doesn't get a fresh set of state behaviours with it.
    RegisterCombatStateBehaviours(engine::StateBehaviourRegistry::Shared());
}

/// The game scene's wiring, its HUD, and the panels that its switchboard shows and hides.
void RegisterInterfaceComponents(engine::ComponentRegistry& registry) {
    // The installers are registered like any other component. Register is handed a class and a
    // name but no object, so these lines wire nothing by themselves; they only let content name an
    // installer. The list isn't limited to one scene either: the installers for the project
    // context and the menu bindings stand beside the one for the game scene.
    registry.Register<GameSceneInstaller>("GameSceneInstaller");
    registry.Register<PlayerFactoryInstaller>("PlayerFactoryInstaller");
    registry.Register<ProjectContextInstaller>("ProjectContextInstaller");
    registry.Register<MenuBindingInstaller>("MenuBindingInstaller");
    registry.Register<SectorInstaller>("SectorInstaller");
    registry.Register<PoolsInstaller>("PoolsInstaller");
    registry.Register<UIInstaller>("UIInstaller");
    registry.Register<UIGlobalController>("UIGlobalController");
    registry.Register<ButtonsManager>("ButtonsManager");
    registry.Register<InfoLabelsManager>("InfoLabelsManager");
    registry.Register<EnemyInstaller>("EnemyInstaller");
    registry.Register<CharacterInstaller>("CharacterInstaller");
    registry.Register<InjectObjectsInContext>("InjectObjectsInContext");
    registry.Register<IconButton>("IconButton");
    registry.Register<FireClick>("FireClick");
    registry.Register<ToolInteractionClick>("ToolInteractionClick");
    registry.Register<RequireBar>("RequireBar");
    registry.Register<ProgressionBar>("ProgressionBar");
    registry.Register<WaitPanel>("WaitPanel");
    registry.Register<VisualCDEffect>("VisualCDEffect");
    RegisterAnomalyComponents(registry);
    // Of the six lock keys from here to LockpickControl, only Lockpick has a header of the same
    // name among the includes. The other five classes reach this file through some other header,
    // so an include whose name seems unused may still be needed by these lines. Try the build
    // before dropping one.
    registry.Register<Lockpick>("Lockpick");
    registry.Register<Circlelock>("Circlelock");
    registry.Register<ZoneLock>("ZoneLock");
    registry.Register<Lockbreak>("Lockbreak");
    registry.Register<LockView>("LockView");
    registry.Register<LockpickControl>("LockpickControl");
    registry.Register<DropContainer>("DropContainer");
    registry.Register<StashSpawnZone>("StashSpawnZone");
    registry.Register<StashFactory>("StashFactory");
    registry.Register<TrapExplosion>("TrapExplosion");
    registry.Register<StashUI>("StashUI");
    registry.Register<PlayerContainer>("PlayerContainer");
    registry.Register<CharacterStash>("CharacterStash");
    // EnemyDeadContainer and DeadEnemyContainer are two keys for two classes, with the same words
    // in another order. They are easy to mix up in content, and nothing in this list would notice,
    // since both names are valid.
    registry.Register<EnemyDeadContainer>("EnemyDeadContainer");
    registry.Register<DeadEnemyContainer>("DeadEnemyContainer");
    // The UI suffix picks a different class and not a variant of the same one: CharacterStash and
    // CharacterStashUI are separate keys, and so are CollectionStand and CollectionStandUI.
    // Registering one half of a pair doesn't bring in the other.
    registry.Register<CharacterStashUI>("CharacterStashUI");
    registry.Register<CollectionStandUI>("CollectionStandUI");
    registry.Register<PersonalStash>("PersonalStash");
    registry.Register<CommonStash>("CommonStash");
    registry.Register<CollectionStand>("CollectionStand");
    registry.Register<ShootingRangeStand>("ShootingRangeStand");
    registry.Register<StandItem>("StandItem");
    registry.Register<SpriteMaskForStandLight>("SpriteMaskForStandLight");
    registry.Register<DeterminedContainer>("DeterminedContainer");
    registry.Register<ItemToolTip>("ItemToolTip");
    registry.Register<PremiumShopManager>("PremiumShopManager");
    registry.Register<ShopSlot>("ShopSlot");
    registry.Register<PremShopBlockPanel>("PremShopBlockPanel");
    registry.Register<ToolInteractionButton>("ToolInteractionButton");
    registry.Register<FishingController>("FishingController");
    registry.Register<FishingTriangle>("FishingTriangle");
    registry.Register<FishingTriggerZone>("FishingTriggerZone");
    registry.Register<FishingButton>("FishingButton");
    registry.Register<CodePanel>("CodePanel");
    registry.Register<CodePanelObject>("CodePanelObject");
    registry.Register<RepairPanel>("RepairPanel");
    registry.Register<RepairNPC>("RepairNPC");
    registry.Register<ConstructObjectDataContainer>("ConstructObjectDataContainer");
    registry.Register<ConstructObjectAdjustmentPanel>("ConstructObjectAdjustmentPanel");
    registry.Register<ConstructObjectCreator>("ConstructObjectCreator");
    registry.Register<ShelterSection>("ShelterSection");
    registry.Register<CreateButton>("CreateButton");
    registry.Register<ObjectToCreateUI>("ObjectToCreateUI");
    // Keys carry no module or namespace, so short ones such as Bed and Door claim that word for
    // the whole game. A second class called Door in some other module would need a key of its own,
    // even if its namespace kept the C++ names apart.
    registry.Register<Bed>("Bed");
    registry.Register<Door>("Door");
    registry.Register<EmptyConstructObject>("EmptyConstructObject");
    registry.Register<ShelterTwin>("ShelterTwin");
    registry.Register<ShelterTwinController>("ShelterTwinController");
    registry.Register<Workbench>("Workbench");
    registry.Register<WorkbenchObject>("WorkbenchObject");
    registry.Register<WorkbenchVisualSlot>("WorkbenchVisualSlot");
    registry.Register<ModButton>("ModButton");
    // TraiderNPC and Traider are separate classes with separate keys. The spelling is part of the
    // key: correcting it in the string alone would cut off content that uses the present one, so a
    // rename has to change the content as well.
    registry.Register<TraiderNPC>("TraiderNPC");
    registry.Register<Barman>("Barman");
    registry.Register<Traider>("Traider");
    registry.Register<HealthBar>("HealthBar");
    registry.Register<TwinInfoLabel>("TwinInfoLabel");
    registry.Register<CanvasSorting>("CanvasSorting");
    registry.Register<LabelSpacing>("LabelSpacing");
    registry.Register<ShownWithControls>("ShownWithControls");
    registry.Register<InfoLabelSorting>("InfoLabelSorting");
    // The same holds for this key: content has to write OnlineCharecterHealthBar letter for
    // letter. Renaming the class alone would not reach the string, which the compiler treats as
    // plain text.
    registry.Register<OnlineCharecterHealthBar>("OnlineCharecterHealthBar");
    registry.Register<UpdateMirrorText>("UpdateMirrorText");
    // The character window, the other windows and the quest interface follow with lists of their
    // own. The labels above have no such function, so a new label class needs both its include and
    // its line in this file.
    RegisterCharacterWindowComponents(registry);
    RegisterWindowsComponents(registry);
    RegisterQuestUiComponents(registry);
}

// Holds two groups. Down to LegSwaper come the panels, cards, confirmations and character
// creation; from CurrentLocationManager on come the sectors, warps, the guide and the maps. Both
// go into the same registry as everything else, so the grouping serves the reader only: moving a
// line to another helper leaves its key and its class as they are.
void RegisterMenuAndLocationComponents(engine::ComponentRegistry& registry) {
    registry.Register<SelectorPanel>("SelectorPanel");
    registry.Register<PanelsController>("PanelsController");
    registry.Register<CharacterInfoCardsContainer>("CharacterInfoCardsContainer");
    registry.Register<SessionInfoCard>("SessionInfoCard");
    registry.Register<SimpleDollInfoCardAnimation>("SimpleDollInfoCardAnimation");
    registry.Register<DeleteAllCharacters>("DeleteAllCharacters");
    registry.Register<DeleteAllConfirmation>("DeleteAllConfirmation");
    registry.Register<ConfirmationManager>("ConfirmationManager");
    registry.Register<ConfirmationPanel>("ConfirmationPanel");
    registry.Register<VersionText>("VersionText");
    registry.Register<DollPortrait>("DollPortrait");
    registry.Register<CharacterCreate>("CharacterCreate");
    registry.Register<SpriteSwaper>("SpriteSwaper");
    registry.Register<LegSwaper>("LegSwaper");
    registry.Register<CurrentLocationManager>("CurrentLocationManager");
    registry.Register<SceneTransaction>("SceneTransaction");
    registry.Register<SectorBootstrap>("SectorBootstrap");
    registry.Register<WarpPoint>("WarpPoint");
    registry.Register<WarpPointAnimation>("WarpPointAnimation");
    registry.Register<TransitionPoint>("TransitionPoint");
    registry.Register<LocationChooseMenu>("LocationChooseMenu");
    registry.Register<GuideNPC>("GuideNPC");
    // Three dialogue classes are registered here, DialogueController, DialogueInterraction and
    // GuideDialogue, while the rest of that module comes through RegisterDialogueComponents, which
    // RegisterGameComponents calls after this helper. Check both places before adding a dialogue
    // key.
    registry.Register<DialogueController>("DialogueController");
    registry.Register<DialogueInterraction>("DialogueInterraction");
    registry.Register<GuideDialogue>("GuideDialogue");
    registry.Register<GuideLocationButton>("GuideLocationButton");
    registry.Register<SectorButtonManager>("SectorButtonManager");
    registry.Register<SectorButton>("SectorButton");
    registry.Register<MapLocationImage>("MapLocationImage");
    registry.Register<SectorInfo>("SectorInfo");
    registry.Register<PlayerInMap>("PlayerInMap");
    registry.Register<ScrollCentering>("ScrollCentering");
    registry.Register<MapScript>("MapScript");
    registry.Register<MapScaling>("MapScaling");
    // Three of the mini map keys stand together here. The fourth in this file, MiniMapTasks, is
    // registered directly in RegisterGameComponents, so a change to the mini map has to look there
    // too.
    registry.Register<MiniMapContainer>("MiniMapContainer");
    registry.Register<MiniMapCamera>("MiniMapCamera");
    registry.Register<MiniMapNight>("MiniMapNight");
}

}  // namespace

// Adds to the registry and never clears or reads it, so the caller decides what it held before and
// what is done with it afterwards. To make a new component available to content, include its
// header above and add one Register line, here or in the helper that holds its neighbours; if its
// module has a Register...Components function, that is the better place. A class that is left out
// still compiles, and the gap shows only once content asks for the name.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TickController>("TickController");
    registry.Register<ScreenShotsHero>("ScreenShotsHero");
    registry.Register<SortingTracker>("SortingTracker");
    registry.Register<LayoutGroupFinder>("LayoutGroupFinder");
    registry.Register<TitleMenu>("TitleMenu");
    registry.Register<SettingMenu>("SettingMenu");
    registry.Register<Settings>("Settings");
    registry.Register<SettingsPanel>("SettingsPanel");
    registry.Register<JoystickScaler>("JoystickScaler");
    registry.Register<SliderPointerDownHandler>("SliderPointerDownHandler");
    // FrameController and FPSActivator have no headers of their own names among the includes; the
    // nearest one is frame_counter.h. Here, as with the locks, the include list can't be matched
    // to the keys by name alone.
    registry.Register<FrameController>("FrameController");
    registry.Register<FPSActivator>("FPSActivator");
    registry.Register<OnLanguageButton>("OnLanguageButton");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<FirstRunTutorial>("FirstRunTutorial");
    registry.Register<CameraViewChanger>("CameraViewChanger");
    registry.Register<CameraBorder>("CameraBorder");
    registry.Register<RadiusView>("RadiusView");
    registry.Register<SeeRadius>("SeeRadius");
    RegisterItemComponents(registry);
    registry.Register<PlayerStats>("PlayerStats");
    registry.Register<ExpBoosters>("ExpBoosters");
    RegisterMainQuestComponents(registry);
    registry.Register<AwardsCalendar>("AwardsCalendar");
    // The classes for rooms, chat and friends are registered whether or not the configuration
    // names a server, as no setting is consulted here. Content that uses them can therefore be
    // read in offline play too; whether they then do anything is up to the classes.
    registry.Register<IsMine>("IsMine");
    registry.Register<RoomConnection>("RoomConnection");
    registry.Register<ChatManager>("ChatManager");
    registry.Register<FriendBlock>("FriendBlock");
    registry.Register<FriendsSave>("FriendsSave");
    registry.Register<ChatLog>("ChatLog");
    registry.Register<AutoconnectActivator>("AutoconnectActivator");
    registry.Register<ReconnectionHandler>("ReconnectionHandler");
    registry.Register<LastRoomSaver>("LastRoomSaver");
    registry.Register<OnJoinHandler>("OnJoinHandler");
    registry.Register<OnlinePlayerTracker>("OnlinePlayerTracker");
    registry.Register<MultiplayerPanel>("MultiplayerPanel");
    registry.Register<ConnectionState>("ConnectionState");
    registry.Register<OnlineStatus>("OnlineStatus");
    registry.Register<IdleChecker>("IdleChecker");
    registry.Register<NetSerializator>("NetSerializator");
    registry.Register<Periphery>("Periphery");
    registry.Register<EntityInfoLabel>("EntityInfoLabel");
    registry.Register<OnlineEntityInfoLabel>("OnlineEntityInfoLabel");
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundManagerComponent>("SoundManagerComponent");
    // Message, Messenger and NewLevelMessage are three keys, and RewardMessage and
    // MessageOnTrigger further down are two more. None is short for another: content has to give
    // the full name of the class it wants.
    registry.Register<Message>("Message");
    registry.Register<Messenger>("Messenger");
    registry.Register<NewLevelMessage>("NewLevelMessage");
    registry.Register<GameLog>("GameLog");
    registry.Register<FactionRelationPanel>("FactionRelationPanel");
    registry.Register<ReputationContainer>("ReputationContainer");
    registry.Register<GameSaver>("GameSaver");
    registry.Register<LoadResources>("LoadResources");
    registry.Register<ModifierValueImage>("ModifierValueImage");
    registry.Register<CooldownHandler>("CooldownHandler");
    registry.Register<QuickListElement>("QuickListElement");
    registry.Register<UseHandler>("UseHandler");
    registry.Register<CooldownVisual>("CooldownVisual");
    registry.Register<EffectVisual>("EffectVisual");
    registry.Register<FlashImage>("FlashImage");
    registry.Register<DigitalClock>("DigitalClock");
    registry.Register<GameTime>("GameTime");
    registry.Register<EnvironmentManager>("EnvironmentManager");
    registry.Register<EnvironmentFX>("EnvironmentFX");
    registry.Register<EnvironmentFXActivator>("EnvironmentFXActivator");
    registry.Register<TimePlaySystem>("TimePlaySystem");
    registry.Register<PromocodeEntry>("PromocodeEntry");
    registry.Register<CalendarBootstrap>("CalendarBootstrap");
    registry.Register<CalendarButton>("CalendarButton");
    registry.Register<RewardSlot>("RewardSlot");
    registry.Register<RewardMessage>("RewardMessage");
    registry.Register<TimerManager>("TimerManager");
    registry.Register<RadiationZone>("RadiationZone");
    registry.Register<RadiationSoundActivator>("RadiationSoundActivator");
    registry.Register<GeigerIndicator>("GeigerIndicator");
    registry.Register<SaveZone>("SaveZone");
    // Neither ShelterZone nor the next class, MessageOnTrigger, has a header of its own name
    // above. They depend on another of the includes, which has to stay even if the key it is named
    // after goes.
    registry.Register<ShelterZone>("ShelterZone");
    registry.Register<MessageOnTrigger>("MessageOnTrigger");
    registry.Register<SwampZone>("SwampZone");
    registry.Register<WatchTower>("WatchTower");
    registry.Register<AuraObject>("AuraObject");
    registry.Register<Water>("Water");
    registry.Register<MiniMapTasks>("MiniMapTasks");
    registry.Register<SpriteOutline>("SpriteOutline");
    registry.Register<NeutralNPCLabel>("NeutralNPCLabel");
    registry.Register<OnlineInfoLabe>("OnlineInfoLabe");
    registry.Register<LittleCharacterInventory>("LittleCharacterInventory");
    registry.Register<ShadowController>("ShadowController");
    // Shadow, ShadowCaster and ShadowActivator are registered one by one beside ShadowController.
    // The registry gets no hint that they belong together, so removing one line leaves the other
    // names working and only that one unknown.
    registry.Register<Shadow>("Shadow");
    registry.Register<ShadowCaster>("ShadowCaster");
    registry.Register<ShadowActivator>("ShadowActivator");
    registry.Register<Bird>("Bird");
    registry.Register<BirdFlock>("BirdFlock");
    registry.Register<FloatingObject>("FloatingObject");
    registry.Register<ObjectShake>("ObjectShake");
    registry.Register<Radio>("Radio");
    registry.Register<TransparencyObject>("TransparencyObject");
    registry.Register<Scroll>("Scroll");
    registry.Register<SkewQuad>("SkewQuad");
    registry.Register<Occlusion2D>("Occlusion2D");
    registry.Register<CameraFrustrumCullingExtension>("CameraFrustrumCullingExtension");
    registry.Register<GridOtherGames>("GridOtherGames");
    registry.Register<LinkHandler>("LinkHandler");
    registry.Register<PatchNoteController>("PatchNoteController");
    registry.Register<BuildInfoUpdater>("BuildInfoUpdater");
    registry.Register<ItemSeparationMenu>("ItemSeparationMenu");
    registry.Register<TradePanel>("TradePanel");
    registry.Register<TradePanelController>("TradePanelController");
    // The ads classes, down to QuestAdButtonActivator, are registered without regard to the ads
    // state in the configuration. Even with "notReady" or "failing" the names stay known, so the
    // same content can be read in each of the three states.
    registry.Register<AdsController>("AdsController");
    registry.Register<CrashReportInit>("CrashReportInit");
    registry.Register<RewardedAdsButton>("RewardedAdsButton");
    registry.Register<AdQuestByAdButton>("AdQuestByAdButton");
    registry.Register<QuestAdButtonActivator>("QuestAdButtonActivator");
    registry.Register<ProcessDeepLinkManager>("ProcessDeepLinkManager");
    // The helpers local to this file are called from this function alone, RegisterItemComponents
    // further up and the other two here. A new helper has to be called from here as well, or its
    // names never reach the registry.
    RegisterInterfaceComponents(registry);
    RegisterMenuAndLocationComponents(registry);
    // No build flag or setting guards this call, so the names of the developer module's components
    // are registered in ordinary play as well. Hiding those tools from a player has to happen
    // elsewhere, not by relying on their names being unknown.
    RegisterDeveloperComponents(registry);
    RegisterBarComponents(registry);
    RegisterDialogueComponents(registry);
    RegisterSideQuestComponents(registry);
    // The last five calls hand over to modules with lists of their own: developer, bar, dialogue,
    // side quests and NPCs. The main quests have theirs too, but it is called further up, after
    // ExpBoosters.
    RegisterNpcComponents(registry);
}

}  // namespace greyfen
