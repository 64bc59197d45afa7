#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class Quest;

/// One board slot of the quest window: it shows its quest, pays it out or deletes it, and stores it.
class QuestSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestSlot>& schema);

    /// The quest it holds; empty while the slot is free.
    engine::Ref<Quest> quest;
};

}  // namespace greyfen
