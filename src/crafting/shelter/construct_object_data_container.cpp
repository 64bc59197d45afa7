/*
 * Ties a shelter spot to its section and copies its fields into the record that gets stored. Start
 * takes the section's id, so a record filled before it carries whatever ShelterParentId held, 0 by
 * default.
 */
#include "crafting/shelter/construct_object_data_container.h"

#include "crafting/shelter/shelter_section.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

ConstructObjectDataContainer::ConstructObjectDataContainer()
    : constructObjectData(std::make_unique<ConstructObjectData>()) {}

// Defined here because the header only declares ConstructObjectData ahead of the class, and the
// unique_ptr needs the complete type to delete it.
ConstructObjectDataContainer::~ConstructObjectDataContainer() = default;

void ConstructObjectDataContainer::Start() {
    if (const ShelterSection* section = Owner().GetComponentInParent<ShelterSection>()) ShelterParentId = section->id;
    // Runs after the section id is taken, so an override can already rely on ShelterParentId.
    LoadSlots();
}

void ConstructObjectDataContainer::SetConstructObjectData() {
    // Dereferenced without a check: the constructor allocates the record, and it must not be moved
    // out or reset.
    ConstructObjectData& data = *constructObjectData;
    data.namekey = Namekey;
    data.type = type;
    data.quality = quality;
    data.constructObjectType = constructObjectType;
    data.position = Owner().Position();
    data.shelterSectionId = ShelterParentId;
    data.constructObjectId = ConstructObjectId;
}

void ConstructObjectDataContainer::Describe(engine::Schema<ConstructObjectDataContainer>& schema) {
    schema.Optional("interactionType", &ConstructObjectDataContainer::interactionType);
    schema.Optional("Namekey", &ConstructObjectDataContainer::Namekey);
    schema.Optional("objectType", &ConstructObjectDataContainer::type);
    schema.Optional("quality", &ConstructObjectDataContainer::quality);
    schema.Optional("ConstructObjectId", &ConstructObjectDataContainer::ConstructObjectId);
    schema.Optional("constructObjectType", &ConstructObjectDataContainer::constructObjectType);
    schema.Optional("upgradeCost", &ConstructObjectDataContainer::upgradeCost);
    schema.Optional("ObjectSprite", &ConstructObjectDataContainer::ObjectSprite);
}

}  // namespace greyfen
