#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "ui/character_window/armor_stat_text.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class CharacterEquipment;

namespace StatsSystem {
class ModifiableStat;
}

/// The armour rows: for each armour of the player, the row of that stat shows the sum of the modifiers of the
/// worn gear on it, and the artifacts' share apart.
class ArmorStats final : public engine::Component {
public:
    static void Describe(engine::Schema<ArmorStats>& schema);

    /// Refreshes the rows for the stats of the group.
    void InitStatText(const std::vector<StatsSystem::ModifiableStat*>& group);
    /// The sums over the items in the equipment's cells for the stat of that name; nothing without equipment.
    static WornContribution Contribution(CharacterEquipment* equipment, const std::string& statName);

    /// The rows, gathered from the objects below at start.
    std::vector<engine::Ref<ArmorStatText>> statTextList;
    /// The equipment whose cells are read; the scene's when not authored.
    engine::Ref<CharacterEquipment> equipment;
    /// Where the rows sit and the template a row was made from: authored with the window, read by nothing.
    engine::Ref<engine::SceneObject> modifiableStats;
    std::string textPrefab;

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
