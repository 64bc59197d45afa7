#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class CharacterEquipment;
class EquipmentSlot;

/// The figure of a window (statistics, inventory): each time the window is shown, the doll is dressed in what the
/// local character wears now, over the base skin of its record, and dressed again whenever that equipment changes
/// while it is shown.
class StatisticsDoll final : public engine::Component {
public:
    static void Describe(engine::Schema<StatisticsDoll>& schema) { schema.Required("doll", &StatisticsDoll::doll); }

    engine::Ref<engine::SceneObject> doll;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Redress(EquipmentSlot*);
    void Dress();

    engine::Ref<CharacterEquipment> watched_;
};

}  // namespace greyfen
