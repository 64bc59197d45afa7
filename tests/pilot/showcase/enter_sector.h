#pragma once

#include "core/saves/session_data.h"

#include <memory>
#include <string>

namespace pilot {

class Pilot;

/// A new stalker's record, as the creation panel makes it, in the given looks.
std::shared_ptr<greyfen::SessionData> StalkerRecord(Pilot& pilot, const std::string& name,
                                                    greyfen::SessionData::DefaultSkin skin);

/// Stores the record (once), makes it the current one and plays it into a sector, the first one by default;
/// throws when no character arrives.
void EnterSector(Pilot& pilot, const std::shared_ptr<greyfen::SessionData>& record,
                 const std::string& scene = "Sector13");

}  // namespace pilot
