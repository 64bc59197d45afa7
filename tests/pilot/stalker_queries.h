#pragma once

namespace pilot {

class Pilot;

/// "state stalker": the local character as its player sees it in the bag and on the statistics page: name,
/// level, experience, rubles, whether it is dead, and what every bag, quick-use and worn cell holds ("id xN",
/// "" when empty, in cell order).
void AddStalkerQueries(Pilot& pilot);

}  // namespace pilot
