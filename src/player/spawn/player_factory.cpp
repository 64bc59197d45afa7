#include "player/spawn/player_factory.h"

#include "engine/scene/object.h"
#include "player/character/character.h"

namespace greyfen {
namespace {

engine::Ref<Character>& Local() {
    static engine::Ref<Character> local;
    return local;
}

}  // namespace

Character* PlayerFactory::LocalCharacter() { return Local().Get(); }

void PlayerFactory::SetLocalCharacter(Character* character) {
    Local() = character;
    if (character) OnCharacterCreated.Raise(character);
}

void PlayerFactory::Describe(engine::Schema<PlayerFactory>& schema) { (void)schema; }

}  // namespace greyfen
