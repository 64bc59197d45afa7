#include "crafting/shelter/shelter_section.h"

#include "crafting/workbench/workbench_object.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

std::string ShelterSection::StorageKey() const { return "SectionConstructObjects" + std::to_string(id); }

void ShelterSection::Start() {
    constructObjects.clear();
    for (ConstructObjectDataContainer* container : GetConstructObjects()) constructObjects.emplace_back(container);
}

std::vector<ConstructObjectDataContainer*> ShelterSection::GetConstructObjects() const {
    return Owner().GetComponentsInChildren<ConstructObjectDataContainer>();
}

void ShelterSection::SaveWorkbenches() {
    for (const engine::Ref<ConstructObjectDataContainer>& built : constructObjects)
        if (const ConstructObjectDataContainer* container = built.Get())
            if (auto* workbench = container->Owner().GetComponent<WorkbenchObject>()) workbench->SaveItems(nullptr);
}

void ShelterSection::Describe(engine::Schema<ShelterSection>& schema) { schema.Optional("id", &ShelterSection::id); }

}  // namespace greyfen
