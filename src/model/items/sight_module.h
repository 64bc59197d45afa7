#pragma once

#include "model/items/module.h"

#include <memory>
#include <string>

namespace greyfen {

namespace StatsSystem {
class StatModifier;
}

/// A sight: adds range, accuracy and handling to the weapon it is mounted on. The modifier objects belong to
/// the module and are put on the weapon's stats by identity; a copy has modifiers of its own.
class SightModule : public Module {
public:
    SightModule();
    SightModule(const SightModule& other);
    ~SightModule() override;

    std::shared_ptr<StatsSystem::StatModifier> AdditionalDistance;
    std::shared_ptr<StatsSystem::StatModifier> Accuracy;
    std::shared_ptr<StatsSystem::StatModifier> WeaponHandling;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;
    /// A value as a coloured row: red below 0, else green with "+".
    std::string GetText(float value);

    static void Describe(engine::RecordSchema<SightModule>& schema);
};

}  // namespace greyfen
