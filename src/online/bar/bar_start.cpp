#include "online/bar/bar_start.h"

#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

void BarStart::Start() {
    if (Character* character = PlayerFactory::LocalCharacter()) character->Owner().SetPosition(enterPoint);
}

}  // namespace greyfen
