#pragma once

#include "model/items/module.h"

#include <memory>

namespace greyfen {

namespace StatsSystem {
class StatModifier;
}

/// A launcher: adds handling and accuracy to the weapon it is mounted on, by identity as a sight does.
class LauncherModule : public Module {
public:
    LauncherModule();
    LauncherModule(const LauncherModule& other);
    ~LauncherModule() override;

    std::shared_ptr<StatsSystem::StatModifier> WeaponHandling;
    std::shared_ptr<StatsSystem::StatModifier> Accuracy;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    static void Describe(engine::RecordSchema<LauncherModule>& schema);
};

}  // namespace greyfen
