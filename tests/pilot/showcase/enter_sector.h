#pragma once

#include "core/saves/session_data.h"

#include <memory>
#include <string>

namespace pilot {

class Pilot;

/// A new character's record, as the creation panel makes it, in the given looks and of the class of that file
/// name under "classes/" (a stalker by default).
std::shared_ptr<greyfen::SessionData> StalkerRecord(Pilot& pilot, const std::string& name,
                                                    greyfen::SessionData::DefaultSkin skin,
                                                    const std::string& characterClass = "stalker");

/// Stores the record (once), makes it the current one and plays it into a sector, the first one by default;
/// throws when no character arrives. A record that names no location entered into the bar stands in the bar's,
/// as one come in by its door.
void EnterSector(Pilot& pilot, const std::shared_ptr<greyfen::SessionData>& record,
                 const std::string& scene = "Sector13");

/// Runs the game until a scene change has ended: the load done, the loading panels (the scene switcher's and
/// the bar's) gone and the local character in the world, and all of it stays so for `settle` seconds;
/// throws after `timeout` seconds of game time.
void WaitForScene(Pilot& pilot, double timeout = 60, double settle = 1);

}  // namespace pilot
