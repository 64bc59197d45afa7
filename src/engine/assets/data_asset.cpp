#include "engine/assets/data_asset.h"

#include "engine/assets/content_json.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

/// Reads the fields of one data asset file: places are "file: key", and a data asset has no scene objects to
/// refer to.
class DataAssetReader final : public FieldReader {
public:
    DataAssetReader(std::string file, AssetStore& store) : file_(std::move(file)), store_(store) {}

    std::string Place() const override { return file_; }
    [[noreturn]] void Fail(const std::string& message) const override { throw ContentFault(file_, "", message); }
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(Object*)>) override {
        Fail("a data asset cannot refer to objects of a scene");
    }
    AssetStore& Assets() override { return store_; }

private:
    std::string file_;
    AssetStore& store_;
};

/// The files being read on this thread, so that two assets that name each other are a fault, not a loop.
thread_local std::vector<std::string> loading;

/// A file's keys over those of its bases, kept among the store's assets: many assets share one base (every
/// artifact has the same), which is then read once.
struct MergedObject {
    nlohmann::json object;
};

/// The files whose bases are being merged on this thread, nearest last, so that a cycle of bases is a fault.
thread_local std::vector<std::string> merging;

nlohmann::json MergedWithBases(std::string_view path, AssetStore& store);

/// The merged keys of a base, from the store.
const nlohmann::json& MergedBase(const std::string& path, AssetStore& store) {
    if (!store.HasLoader<MergedObject>())
        store.SetLoader<MergedObject>([](std::string_view file, AssetStore& assets) {
            return std::make_shared<const MergedObject>(MergedObject{MergedWithBases(file, assets)});
        });
    return store.Get<MergedObject>(path)->object;
}

/// The file's keys over those of its bases, the nearer file winning key by key.
nlohmann::json MergedWithBases(std::string_view path, AssetStore& store) {
    const std::string file(path);
    if (std::find(merging.begin(), merging.end(), file) != merging.end())
        throw ContentFault(file, "base", "a cycle of bases");
    merging.push_back(file);
    struct Pop {
        ~Pop() { merging.pop_back(); }
    } pop;
    nlohmann::json object = ReadContentJson(store, file);
    if (!object.is_object()) throw ContentFault(file, "", "expected an object");
    if (const auto base = object.find("base"); base != object.end()) {
        if (!base->is_string()) throw ContentFault(file, "base", "expected the path of a data asset file");
        nlohmann::json merged;
        try {
            merged = MergedBase(base->get<std::string>(), store);
        } catch (const ContentError& error) {
            throw ContentFault(file, "base", error.what());
        }
        for (auto& [key, value] : object.items())
            if (key != "base") merged[key] = value;
        object = std::move(merged);
    }
    return object;
}

}  // namespace

void DataAssetRegistry::Add(Type type) {
    auto name = type.name;
    byName_.insert_or_assign(std::move(name), std::move(type));
}

const DataAssetRegistry::Type* DataAssetRegistry::Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : &found->second;
}

const DataAssetRegistry::Type* DataAssetRegistry::FindByType(const std::type_info& type) const {
    for (const auto& [name, entry] : byName_)
        if (*entry.type == type) return &entry;
    return nullptr;
}

std::shared_ptr<const DataAsset> DataAssetRegistry::Load(std::string_view path, AssetStore& store) const {
    const std::string file(path);
    if (std::find(loading.begin(), loading.end(), file) != loading.end())
        throw ContentFault(file, "", "it refers to itself through other data assets");
    loading.push_back(file);
    struct Pop {
        ~Pop() { loading.pop_back(); }
    } pop;

    const nlohmann::json object = MergedWithBases(file, store);
    const auto typeKey = object.find("type");
    if (typeKey == object.end()) throw ContentFault(file, "", "missing \"type\"");
    if (!typeKey->is_string()) throw ContentFault(file, "type", "expected the name of a data asset type");
    const Type* type = Find(typeKey->get<std::string>());
    if (!type) throw ContentFault(file, "type", "unknown data asset type \"" + typeKey->get<std::string>() + "\"");

    auto asset = type->create();
    asset->assetPath_ = file;
    DataAssetReader reader(file, store);
    type->read(*asset, object, reader);
    asset->OnLoaded();
    return asset;
}

void DataAssetRegistry::InstallLoader(AssetStore& store) const {
    store.SetLoader<DataAsset>([this](std::string_view path, AssetStore& assets) { return Load(path, assets); });
}

DataAssetRegistry& DataAssetRegistry::Shared() {
    static DataAssetRegistry registry;
    return registry;
}

std::string DataAssetTypeName(const std::type_info& type) {
    const auto* entry = DataAssetRegistry::Shared().FindByType(type);
    return entry ? entry->name : std::string("data asset of the wanted type");
}

}  // namespace engine
