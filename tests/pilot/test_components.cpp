/*
 * Passes each call on to the yard and then the netyard, which hold the components and queries
 * themselves.
 */
#include "pilot/test_components.h"

#include "pilot/netyard/netyard_components.h"
#include "pilot/pilot.h"
#include "pilot/yard/yard_components.h"
#include "pilot/yard/yard_queries.h"

namespace pilot {

void RegisterTestComponents() {
    yard::RegisterYardComponents();
    netyard::RegisterNetYardComponents();
}

void AddTestQueries(Pilot& pilot) {
    yard::AddYardQueries(pilot);
    netyard::AddNetYardQueries(pilot);
}

}  // namespace pilot
