#pragma once

namespace pilot {
class Pilot;
}

namespace netyard {

/// The test room's components, for the scene "NetYard" of the test content.
void RegisterNetYardComponents();

/// Its state as the pilot reads it back, as two queries that take no argument:
/// - "net": the desk's view of the room service: its flags, the room, every player (inactive ones too), the
///   last disconnect cause, the client's time-out and the journal of reports, in order;
/// - "tokens": every token of the loaded scenes by view id: owner, mine, creator, position, colour and the
///   calls it heard.
void AddNetYardQueries(pilot::Pilot& pilot);

}  // namespace netyard
