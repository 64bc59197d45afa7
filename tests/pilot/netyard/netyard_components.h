#pragma once

namespace pilot {
class Pilot;
}

namespace netyard {

/// The test room's components, for the scene "NetYard" of the test content.
void RegisterNetYardComponents();

/// Its state as the pilot reads it back:
///   net            the desk's view of the room service: flags, room, players, last cause, journal of reports
///   tokens         every token of the loaded scenes by view id: owner, mine, creator, position, colour, calls heard
void AddNetYardQueries(pilot::Pilot& pilot);

}  // namespace netyard
