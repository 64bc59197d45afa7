/*
 * Builds and copies the two stat modifiers of a launcher and adds them to the record fields
 * inherited from Module.
 */
#include "model/items/launcher_module.h"

#include "model/stats/stat_modifier.h"

namespace greyfen {
LauncherModule::LauncherModule()
    : WeaponHandling(std::make_shared<StatsSystem::StatModifier>()),
      Accuracy(std::make_shared<StatsSystem::StatModifier>()) {}

// A defaulted copy would share both modifiers with the original, because copying a shared_ptr
// copies only the pointer.
LauncherModule::LauncherModule(const LauncherModule& other)
    : Module(other),
      WeaponHandling(StatsSystem::CopyOf(other.WeaponHandling)),
      Accuracy(StatsSystem::CopyOf(other.Accuracy)) {}

LauncherModule::~LauncherModule() = default;

void LauncherModule::Describe(engine::RecordSchema<LauncherModule>& schema) {
    schema.Inherit<Module>();
    schema.Optional("WeaponHandling", &LauncherModule::WeaponHandling);
    schema.Optional("Accuracy", &LauncherModule::Accuracy);
}

}  // namespace greyfen
