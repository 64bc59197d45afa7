#pragma once

#include "model/items/wearable_item.h"

namespace greyfen {

/// An artifact of an anomaly, worn in an artifact slot.
class Artifact : public WearableItem {
public:
    Artifact() = default;
    Artifact(const Artifact& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    /// The artifact's level; nothing in the item model reads or sets it.
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    static void Describe(engine::RecordSchema<Artifact>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::Artifact); }

private:
    int level = 0;
};

}  // namespace greyfen
