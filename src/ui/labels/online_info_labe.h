#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

class NPC;

/// The level and name over the copy of an NPC that another client drives, in a room.
class OnlineInfoLabe : public engine::Component {
public:
    static void Describe(engine::Schema<OnlineInfoLabe>& schema);

    engine::Ref<engine::UiText> textLvl;
    engine::Ref<engine::UiText> textName;
    engine::Ref<NPC> npc;

protected:
    /// In a room, on a client that does not own the NPC: its level as a number and its object's name.
    void Start() override;
};

}  // namespace greyfen
