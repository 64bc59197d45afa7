#include "model/items/launcher_module.h"

#include "model/stats/stat_modifier.h"

namespace greyfen {
namespace {

StatsSystem::StatModifierPtr CopyOfModifier(const StatsSystem::StatModifierPtr& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<StatsSystem::StatModifier>(source->BaseValue, source->Type, source->Order);
    copy->CurrentValue = source->CurrentValue;
    return copy;
}

}  // namespace

LauncherModule::LauncherModule()
    : WeaponHandling(std::make_shared<StatsSystem::StatModifier>()),
      Accuracy(std::make_shared<StatsSystem::StatModifier>()) {}

LauncherModule::LauncherModule(const LauncherModule& other)
    : Module(other), WeaponHandling(CopyOfModifier(other.WeaponHandling)), Accuracy(CopyOfModifier(other.Accuracy)) {}

LauncherModule::~LauncherModule() = default;

void LauncherModule::Describe(engine::RecordSchema<LauncherModule>& schema) {
    schema.Inherit<Module>();
    schema.Optional("WeaponHandling", &LauncherModule::WeaponHandling);
    schema.Optional("Accuracy", &LauncherModule::Accuracy);
}

}  // namespace greyfen
