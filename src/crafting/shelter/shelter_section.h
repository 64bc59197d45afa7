#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <vector>

namespace greyfen {

/// One section of the shelter: its spots and the objects built on them. It stores the list of its objects in
/// the settings under a key of its own, without the character's name, so that every character of the device
/// finds the same shelter.
class ShelterSection : public engine::Component {
public:
    /// Authored, one per section; it keys the section's stored list.
    int id = 0;
    /// The section's live objects: free spots and built objects.
    std::vector<engine::Ref<ConstructObjectDataContainer>> constructObjects;

    /// The settings key of the stored list.
    std::string StorageKey() const;

    /// Stores the items of every workbench of the section's list in the common workbench file.
    void SaveWorkbenches();
    /// Every object container on the section's object and its shown descendants.
    std::vector<ConstructObjectDataContainer*> GetConstructObjects() const;

    static void Describe(engine::Schema<ShelterSection>& schema);

protected:
    void Start() override;
};

}  // namespace greyfen
