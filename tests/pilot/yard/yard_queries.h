#pragma once

namespace pilot {
class Pilot;
}

namespace yard {

/// The yard's state as the pilot reads it back, one query per kind of part; each takes an object's name or
/// path and answers JSON:
///   sorting PATH  {"order"}                          its sorting group's order (higher draws in front)
///   zone PATH     {"entries", "exits", "occupied"}   a trigger counter
///   agent PATH    {"arrived", "pathComplete", "velocity"}
///   slot PATH     {"item"}                           the path of the icon that it holds, or null
///   icon PATH     {"dragged", "slot"}                whether a finger drags it, and the slot it sits in
///   walker PATH   {"facingLeft", "running"}
///   button PATH   {"pressed"}
///   stick PATH    {"held", "direction"}
void AddYardQueries(pilot::Pilot& pilot);

}  // namespace yard
