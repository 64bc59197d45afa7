#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace greyfen {

class EquipmentSlot;

/// How many artifact cells the character's class opens. When it starts, as soon as the player's stat block
/// has loaded, it hides every artifact cell, shows the first ones for the class and moves what the hidden
/// cells hold into the bag.
class ArtifactSlotsController final : public engine::Component {
public:
    /// The artifact cells, in order.
    std::vector<engine::Ref<EquipmentSlot>> slots;
    int stalkerSlots = 5;
    int banditSlots = 5;
    int scientistSlots = 6;
    int militarySlots = 4;

    /// The number of cells open to a class ("Bandit", "Scientist", "Soldier", "Stalker"); 0 for another.
    int SlotsFor(const std::string& className) const;

    static void Describe(engine::Schema<ArtifactSlotsController>& schema);

protected:
    void Start() override;

private:
    engine::Task<> OpenForClass();
};

}  // namespace greyfen
