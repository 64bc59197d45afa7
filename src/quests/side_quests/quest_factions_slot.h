#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class QuestFactions;

/// One faction slot of the quest window: it shows its quest and whether it is complete, hands it in or deletes
/// it, and stores it.
class QuestFactionsSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestFactionsSlot>& schema);

    /// The slot's id in the character's save record.
    int SlotId = 0;
    /// The quest it holds; empty while the slot is free.
    engine::Ref<QuestFactions> quest;
    /// The quest is complete, as of its last refresh (the stored name, "compl", is a word of the language).
    bool complete = false;
};

}  // namespace greyfen
