#pragma once

namespace pilot {

class Pilot;

/// Registers the small components that the test scenes name (the yard's walker, slots, zone...), once. They
/// stand in for game code in scenes that are not shipped, so only the pilot and the playthroughs link them.
void RegisterTestComponents();

/// The state queries that read those components back: "sorting", "zone", "agent", "slot", "icon", "walker",
/// "button" and "stick", each followed by an object's name or path.
void AddTestQueries(Pilot& pilot);

}  // namespace pilot
