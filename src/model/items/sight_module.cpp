#include "model/items/sight_module.h"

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

SightModule::SightModule()
    : AdditionalDistance(std::make_shared<StatsSystem::StatModifier>()),
      Accuracy(std::make_shared<StatsSystem::StatModifier>()),
      WeaponHandling(std::make_shared<StatsSystem::StatModifier>()) {}

SightModule::SightModule(const SightModule& other)
    : Module(other),
      AdditionalDistance(CopyOfModifier(other.AdditionalDistance)),
      Accuracy(CopyOfModifier(other.Accuracy)),
      WeaponHandling(CopyOfModifier(other.WeaponHandling)) {}

SightModule::~SightModule() = default;

void SightModule::Describe(engine::RecordSchema<SightModule>& schema) {
    schema.Inherit<Module>();
    schema.Optional("AdditionalDistance", &SightModule::AdditionalDistance);
    schema.Optional("Accuracy", &SightModule::Accuracy);
    schema.Optional("WeaponHandling", &SightModule::WeaponHandling);
}

}  // namespace greyfen
