/*
 * Keeps one shelter section's list of placed objects in step with the settings store. Start
 * collects the authored containers below the section, then replays the stored JSON records over
 * them, each record taking the place of the object with its id. Saving goes the other way, from
 * live containers through records to text under the section's own key. constructObjects is the
 * state that loading, deleting and saving share, so it has to be filled before the records are
 * replayed. Gather lets holders outside the section's scene keep a current list of sections.
 */
#include "crafting/shelter/shelter_section.h"

#include "crafting/shelter/shelter_prefabs.h"
#include "crafting/workbench/workbench_object.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

using TypeEnum = ConstructObjectDataContainer::TypeEnum;
using QualityEnum = ConstructObjectDataContainer::QualityEnum;

/// A whole number member, or the fallback when it is absent; another kind throws, failing the whole text.
int IntMember(const nlohmann::json& record, const char* key, int fallback) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return fallback;
    return found->get<int>();
}

}  // namespace

// Section 3 is stored under "SectionConstructObjects3"; two sections with the same id would read
// and overwrite one entry.
std::string ShelterSection::StorageKey() const { return "SectionConstructObjects" + std::to_string(id); }

// Either service may be absent here and stays null; Settings() and Assets() then ask the owner's
// context at each use.
void ShelterSection::Inject(engine::Container& container) {
    settings_ = container.TryResolve<engine::SettingsStore>();
    assets_ = container.TryResolve<engine::AssetStore>();
}

engine::SettingsStore* ShelterSection::Settings() const {
    if (settings_) return settings_;
    return Owner().ContextForInjection().TryResolve<engine::SettingsStore>();
}

engine::AssetStore* ShelterSection::Assets() const {
    if (assets_) return assets_;
    return Owner().ContextForInjection().TryResolve<engine::AssetStore>();
}

void ShelterSection::Start() {
    // The list is rebuilt from the scene before loading, because replaying a record searches it
    // for the spot to remove.
    constructObjects.clear();
    for (ConstructObjectDataContainer* container : GetConstructObjects()) constructObjects.emplace_back(container);
    LoadConstructObjects();
}

std::vector<ConstructObjectDataContainer*> ShelterSection::GetConstructObjects() const {
    return Owner().GetComponentsInChildren<ConstructObjectDataContainer>();
}

ConstructObjectDataContainer* ShelterSection::ContainerOf(engine::SceneObject& object) {
    if (auto* workbench = object.GetComponent<WorkbenchObject>())
        if (ConstructObjectDataContainer* own = workbench->constructObjectData.Get()) return own;
    return object.GetComponent<ConstructObjectDataContainer>();
}

void ShelterSection::Gather(std::vector<engine::Ref<ShelterSection>>& held) {
    // Dead references go first. A scene that is unloading can still have live sections, so those
    // are dropped by the scene's state and skipped again below.
    std::erase_if(held, [](const engine::Ref<ShelterSection>& section) {
        return !section || section->Owner().GetScene().Unloading();
    });
    for (ShelterSection* section : engine::Engine::Current().Scenes().FindComponents<ShelterSection>(true)) {
        if (section->Owner().GetScene().Unloading()) continue;
        const bool known = std::any_of(held.begin(), held.end(), [section](const engine::Ref<ShelterSection>& each) {
            return each.Get() == section;
        });
        if (!known) held.emplace_back(section);
    }
}

void ShelterSection::SaveWorkbenches() {
    for (const engine::Ref<ConstructObjectDataContainer>& built : constructObjects)
        if (const ConstructObjectDataContainer* container = built.Get())
            if (auto* workbench = container->Owner().GetComponent<WorkbenchObject>()) workbench->SaveItems(nullptr);
}

std::string ShelterSection::WriteRecords(const std::vector<ConstructObjectData>& records) {
    // An ordered object keeps the members in the order they are assigned here; the default JSON
    // type would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ConstructObjectData& record : records) {
        nlohmann::ordered_json entry;
        entry["namekey"] = record.namekey;
        entry["type"] = static_cast<int>(record.type);
        entry["quality"] = static_cast<int>(record.quality);
        entry["constructObjectType"] = static_cast<int>(record.constructObjectType);
        entry["position"] = {{"x", record.position.x}, {"y", record.position.y}};
        entry["shelterSectionId"] = record.shelterSectionId;
        entry["constructObjectId"] = record.constructObjectId;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

std::optional<std::vector<ConstructObjectData>> ShelterSection::ReadRecords(std::string_view text) {
    // With exceptions turned off, bad text, the empty string included, parses to a discarded
    // value, which is no array and ends as no records.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) return std::nullopt;
    std::vector<ConstructObjectData> records;
    try {
        for (const nlohmann::json& entry : parsed) {
            // One entry of the wrong kind rejects the whole list, so a half-read list is not taken
            // for the complete one.
            if (!entry.is_object()) return std::nullopt;
            ConstructObjectData record;
            if (const auto name = entry.find("namekey"); name != entry.end() && !name->is_null())
                record.namekey = name->get<std::string>();
            // A missing type keeps the record's initial value, while the other numbers fall back
            // to 0.
            record.type = static_cast<TypeEnum>(IntMember(entry, "type", static_cast<int>(record.type)));
            record.quality = static_cast<QualityEnum>(IntMember(entry, "quality", 0));
            record.constructObjectType = static_cast<ConstructObjectType>(IntMember(entry, "constructObjectType", 0));
            if (const auto position = entry.find("position"); position != entry.end() && !position->is_null()) {
                if (!position->is_object()) return std::nullopt;
                // A missing coordinate is 0, but one that holds text throws and is turned into no
                // records by the handler below.
                record.position.x = position->value("x", 0.0F);
                record.position.y = position->value("y", 0.0F);
            }
            record.shelterSectionId = IntMember(entry, "shelterSectionId", 0);
            record.constructObjectId = IntMember(entry, "constructObjectId", 0);
            records.push_back(std::move(record));
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return records;
}

void ShelterSection::LoadConstructObjects() {
    engine::SettingsStore* settings = Settings();
    if (!settings) return;
    const std::optional<std::vector<ConstructObjectData>> records = ReadRecords(settings->GetString(StorageKey()));
    if (!records) {
        // A key that does not exist ends here too, so only an entry that is present earns the
        // warning.
        if (settings->HasKey(StorageKey()))
            engine::Log::Warning("[Shelter] the stored objects of section {} cannot be read; its spots stay", id);
        return;
    }
    if (records->empty()) return;
    const std::shared_ptr<const ShelterPrefabs> prefabs = ShelterPrefabs::Load(Assets());
    if (!prefabs) return;
    for (const ConstructObjectData& record : *records) {
        const std::string path = prefabs->TemplateFor(record.type, record.quality);
        if (path.empty()) continue;
        engine::SceneObject* made = nullptr;
        try {
            // The object is made before the old one is removed, so a template that fails to build
            // leaves the spot in place.
            made = &engine::Instantiate(path, Owner(), record.position);
        } catch (const engine::ContentError& error) {
            engine::Log::Error("[Shelter] a stored object of section {} cannot be built: {}", id, error.what());
            continue;
        }
        ConstructObjectDataContainer* container = ContainerOf(*made);
        if (!container) {
            // Without a container the new object could be neither saved nor found by id, so it is
            // taken out of the scene again.
            made->Destroy();
            continue;
        }
        container->Namekey = record.namekey;
        container->ConstructObjectId = record.constructObjectId;
        if (!made->GetComponent<WorkbenchObject>()) made->SetName(record.namekey);
        // Free spots take type and constructObjectType from the record; for the others the
        // template's own values stand.
        if (record.type == TypeEnum::EmptyWall || record.type == TypeEnum::EmptyFloor) {
            container->constructObjectType = record.constructObjectType;
            container->type = record.type;
        }
        // The new container is not in the list yet, so the id finds only what it replaces. Of two
        // records with the same id the later one wins, since it removes the first.
        DeleteConstructObjectByID(record.constructObjectId);
        constructObjects.emplace_back(container);
    }
}

void ShelterSection::DeleteConstructObjectByID(int constructObjectId) {
    const auto found = std::find_if(constructObjects.begin(), constructObjects.end(), [&](const auto& object) {
        return object && object->ConstructObjectId == constructObjectId;
    });
    if (found == constructObjects.end()) return;
    // The pointer is taken before the erase ends the iterator, and the entry leaves the list
    // before its object is destroyed.
    ConstructObjectDataContainer* container = found->Get();
    constructObjects.erase(found);
    container->Owner().Destroy();
}

bool ShelterSection::SaveConstructObjects() {
    engine::SettingsStore* settings = Settings();
    if (!settings) return false;
    std::vector<ConstructObjectData> records;
    for (const engine::Ref<ConstructObjectDataContainer>& object : constructObjects) {
        ConstructObjectDataContainer* container = object.Get();
        if (!container) continue;
        container->SetConstructObjectData();
        records.push_back(*container->constructObjectData);
    }
    // With the entry gone, the next load finds no records and leaves the authored spots.
    if (records.empty())
        settings->DeleteKey(StorageKey());
    else
        settings->SetString(StorageKey(), WriteRecords(records));
    // Each change reaches the disk at once, so that a game ended from outside keeps the shelter as built.
    try {
        settings->Save();
    } catch (const std::exception& error) {
        engine::Log::Error("[Shelter] section {} could not be saved: {}", id, error.what());
        return false;
    }
    return true;
}

void ShelterSection::Describe(engine::Schema<ShelterSection>& schema) { schema.Optional("id", &ShelterSection::id); }

}  // namespace greyfen
