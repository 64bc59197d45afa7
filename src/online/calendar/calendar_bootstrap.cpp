#include "online/calendar/calendar_bootstrap.h"

#include "online/time/time_play_system.h"

namespace greyfen {

void CalendarBootstrap::Start() { TimePlaySystem::GetNetworkTime(); }

}  // namespace greyfen
