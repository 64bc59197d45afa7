#include "player/perks/perk.h"

namespace greyfen {

// The requirement text and the learning itself come with the perk window, which compares the requirements
// with the player's stats; until then a perk shows the text it was given and learning changes nothing.
std::string Perk::RequiredDescription() { return requiredDesc; }

void Perk::StudyPerk() {}

}  // namespace greyfen
