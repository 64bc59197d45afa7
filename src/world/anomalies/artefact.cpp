/*
 * Answers a second action on an artifact by throwing std::logic_error.
 */
#include "world/anomalies/artefact.h"

#include <stdexcept>

namespace greyfen {

void Artefact::SecondAction() { throw std::logic_error("an artifact has no second action"); }

}  // namespace greyfen
