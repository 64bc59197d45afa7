/*
 * Enters ten component types in the registry it is given, each paired with a text name, and keeps
 * no state of its own.
 */
#include "player/character/character_components.h"

#include "engine/scene/schema.h"
#include "player/character/character.h"
#include "player/effects/my_effect_panel.h"
#include "player/movement/character_run_button.h"
#include "player/movement/character_state_machine.h"
#include "player/movement/input_handler.h"
#include "player/spawn/player_factory.h"
#include "player/targets/enemy_observe.h"
#include "player/targets/interaction_observe.h"
#include "player/targets/targer_mark.h"
#include "world/units/scene_units.h"

namespace greyfen {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
    // The string is the key by which content finds the type, and it stands apart from the C++
    // name: a renamed class still loads from existing content as long as its string stays the
    // same.
    registry.Register<Character>("Character");
    registry.Register<PlayerFactory>("PlayerFactory");
    registry.Register<SceneUnits>("SceneUnits");
    registry.Register<InputHandler>("InputHandler");
    registry.Register<CharacterStateMachine>("CharacterStateMachine");
    registry.Register<CharacterRunButton>("CharacterRunButton");
    registry.Register<InteractionObserve>("InteractionObserve");
    registry.Register<EnemyObserve>("EnemyObserve");
    registry.Register<TargerMark>("TargerMark");
    registry.Register<MyEffectPanel>("MyEffectPanel");
}

}  // namespace greyfen
