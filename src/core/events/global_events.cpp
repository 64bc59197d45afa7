/*
 * Creates the quest hub on first use and returns that same object afterwards.
 */
#include "core/events/global_events.h"

namespace greyfen {

QuestEvents& GlobalEvents::QuestEvents() {
    static ::greyfen::QuestEvents hub;
    return hub;
}

}  // namespace greyfen
