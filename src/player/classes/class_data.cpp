#include "player/classes/class_data.h"

#include "engine/assets/asset_store.h"
#include "engine/services/log.h"

#include <nlohmann/json.hpp>

namespace greyfen {
namespace {

/// The starting numbers are authored with the keys of the stored record, which reads them; a key that the
/// record does not have is a fault, as in every authored record.
void ReadStats(const nlohmann::json& value, SessionData::Stats& stats, engine::FieldReader& reader) {
    if (!value.is_object()) reader.Fail("expected an object");
    nlohmann::ordered_json stored;
    to_json(stored, SessionData{});
    const nlohmann::ordered_json& known = stored["stats"];
    for (const auto& [key, item] : value.items())
        if (!known.contains(key)) reader.Fail("unknown key \"" + key + "\"");
    try {
        SessionData record;
        from_json(nlohmann::ordered_json{{"stats", nlohmann::ordered_json::parse(value.dump())}}, record);
        stats = record.stats;
    } catch (const std::exception& error) {
        reader.Fail(error.what());
    }
}

/// An empty entry of the worn items is authored as null.
void ReadEquipment(const nlohmann::json& value, std::vector<std::shared_ptr<const WearableItem>>& equipment,
                   engine::FieldReader& reader) {
    if (!value.is_array()) reader.Fail("expected a list");
    equipment.clear();
    for (const auto& entry : value) {
        if (entry.is_null()) {
            equipment.emplace_back();
            continue;
        }
        engine::FieldCodec<std::shared_ptr<const WearableItem>>::Read(entry, equipment.emplace_back(), reader);
    }
}

}  // namespace

void ClassData::Describe(engine::RecordSchema<ClassData>& schema) {
    schema.Optional("stats", &ClassData::stats, ReadStats);
    schema.Required("className", &ClassData::className);
    schema.Optional("classDescription", &ClassData::classDescription);
    schema.Optional("inventory", &ClassData::inventory);
    schema.Optional("equipment", &ClassData::equipment, ReadEquipment);
}

std::vector<std::shared_ptr<const ClassData>> ClassData::LoadAll(engine::AssetStore& assets) {
    std::vector<std::shared_ptr<const ClassData>> classes;
    for (const std::string& path : assets.ListRecursive(kFolder, ".json")) {
        try {
            classes.push_back(engine::LoadData<ClassData>(assets, path));
        } catch (const std::exception& error) {
            engine::Log::Error("[ClassData] {}", error.what());
        }
    }
    return classes;
}

}  // namespace greyfen
