/*
 * Puts the local character on the entry point at once, then, in a room, places it a second time
 * when the spots of earlier arrivals are known or 10 game seconds have passed.
 */
#include "online/bar/bar_start.h"

#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "online/rooms/arrival_spot.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

void BarStart::Start() {
    if (Character* character = PlayerFactory::LocalCharacter()) character->Owner().SetPosition(enterPoint);
    if (const engine::RoomService* rooms = engine::RoomService::Find(); rooms && rooms->InRoom())
        StartRoutine(StepAside());
}

engine::Routine BarStart::StepAside() {
    const double giveUp = engine::Engine::Current().GetTime().time + kPlacesWait;
    const auto knownOrLate = [giveUp] {
        const engine::RoomService* rooms = engine::RoomService::Find();
        return !rooms || PlacesKnown(EarlierArrivals(*rooms)) || engine::Engine::Current().GetTime().time >= giveUp;
    };
    co_await engine::Until(knownOrLate);
    // Room service and character are looked up afresh after the wait, since either can have gone
    // in the meantime; no pointer is carried across the co_await.
    const engine::RoomService* rooms = engine::RoomService::Find();
    Character* character = PlayerFactory::LocalCharacter();
    if (!rooms || !character) co_return;
    const std::vector<glm::vec2> taken = PlacesOf(EarlierArrivals(*rooms));
    character->Owner().SetPosition(ArrivalSpot(character->Owner().Position(), taken));
}

}  // namespace greyfen
