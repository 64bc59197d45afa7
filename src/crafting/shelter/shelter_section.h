#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class SettingsStore;
}  // namespace engine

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

    /// Puts each stored record in place of the authored spot with its id. A missing entry, or one that is not
    /// a list of records, leaves the authored spots; a record without a template is skipped.
    void LoadConstructObjects();
    /// Writes the list as it stands; an empty list removes the entry. False when the settings could not reach
    /// the disk (the failure is logged).
    bool SaveConstructObjects();
    /// Takes the first object with that spot id out of the list and destroys its scene object.
    void DeleteConstructObjectByID(int constructObjectId);

    /// The stored form: a JSON array without indentation, members in record order.
    static std::string WriteRecords(const std::vector<ConstructObjectData>& records);
    /// The records of a stored text; none when it is not a JSON array of records.
    static std::optional<std::vector<ConstructObjectData>> ReadRecords(std::string_view text);

    /// Brings a held list of sections up to the loaded scenes: sections whose object has gone (a travel unloads
    /// the sector) are dropped, and those of the loaded scenes not yet held are added. The panels that use the
    /// sections live in another scene than the shelter, so they look across all of them.
    static void Gather(std::vector<engine::Ref<ShelterSection>>& held);

    /// The container that a built object is known by: a workbench's own, otherwise the first on its object.
    static ConstructObjectDataContainer* ContainerOf(engine::SceneObject& object);

    static void Describe(engine::Schema<ShelterSection>& schema);

protected:
    void Inject(engine::Container& container) override;
    void Start() override;

private:
    engine::SettingsStore* Settings() const;
    engine::AssetStore* Assets() const;

    engine::SettingsStore* settings_ = nullptr;
    engine::AssetStore* assets_ = nullptr;
};

}  // namespace greyfen
