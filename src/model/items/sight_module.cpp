/*
 * Gives a sight its three modifier objects, newly made or cloned from its source, and lists them
 * as optional record fields.
 */
#include "model/items/sight_module.h"

#include "model/stats/stat_modifier.h"

namespace greyfen {
SightModule::SightModule()
    : AdditionalDistance(std::make_shared<StatsSystem::StatModifier>()),
      Accuracy(std::make_shared<StatsSystem::StatModifier>()),
      WeaponHandling(std::make_shared<StatsSystem::StatModifier>()) {}

// Copying the pointers instead would leave two sights with one modifier object, and an edit made
// through one would show in the other.
SightModule::SightModule(const SightModule& other)
    : Module(other),
      AdditionalDistance(StatsSystem::CopyOf(other.AdditionalDistance)),
      Accuracy(StatsSystem::CopyOf(other.Accuracy)),
      WeaponHandling(StatsSystem::CopyOf(other.WeaponHandling)) {}

SightModule::~SightModule() = default;

void SightModule::Describe(engine::RecordSchema<SightModule>& schema) {
    schema.Inherit<Module>();
    schema.Optional("AdditionalDistance", &SightModule::AdditionalDistance);
    schema.Optional("Accuracy", &SightModule::Accuracy);
    schema.Optional("WeaponHandling", &SightModule::WeaponHandling);
}

}  // namespace greyfen
