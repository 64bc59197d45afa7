#pragma once

#include "engine/assets/asset_store.h"
#include "engine/assets/record_schema.h"
#include "engine/scene/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

/// An authored record that is not part of a scene: an item template, a faction, a class preset. Its file is
/// a JSON object that names its registered type and may name a base file whose keys it overrides one by one:
///
///     {"type": "Helmet", "base": "items/helmets/_helmet.json", "id": "helmet_tin", "Weight": 2.5}
///
/// Loaded assets are shared and const. A type whose objects are copied in play (items) gives itself a copy
/// constructor; every copy is a new object with an identity of its own.
class DataAsset : public Object {
public:
    DataAsset() = default;
    ~DataAsset() override = default;
    DataAsset& operator=(const DataAsset&) = delete;

    /// The file it was read from ("items/weapons/pm.json"); copies keep their source's.
    const std::string& AssetPath() const { return assetPath_; }

    /// The creation step, run once the fields have been read. Types that copy themselves run it again on
    /// each copy.
    virtual void OnLoaded() {}

protected:
    DataAsset(const DataAsset& other) : Object(), assetPath_(other.assetPath_) {}

private:
    friend class DataAssetRegistry;
    std::string assetPath_;
};

/// Every data asset type that content may name, registered once at start-up by name.
class DataAssetRegistry {
public:
    struct Type {
        std::string name;
        const std::type_info* type = nullptr;
        std::function<std::shared_ptr<DataAsset>()> create;
        std::function<void(DataAsset&, const nlohmann::json& object, FieldReader& reader)> read;
    };

    /// T has a default constructor and `static void Describe(RecordSchema<T>&)`.
    template <class T>
    requires std::is_base_of_v<DataAsset, T> && DescribedRecord<T>
    void Register(std::string name) {
        auto schema = std::make_shared<RecordSchema<T>>();
        T::Describe(*schema);
        Add({std::move(name), &typeid(T), [] { return std::make_shared<T>(); },
             [schema](DataAsset& asset, const nlohmann::json& object, FieldReader& reader) {
                 schema->Read(object, static_cast<T&>(asset), reader, {"type", "base"});
             }});
    }

    const Type* Find(std::string_view name) const;
    const Type* FindByType(const std::type_info& type) const;

    /// Reads a data asset file with its bases, runs its creation step and returns it; throws ContentError
    /// naming the file and the key on any fault.
    std::shared_ptr<const DataAsset> Load(std::string_view path, AssetStore& store) const;

    /// Lets the store load data assets: `store.Get<DataAsset>(path)`, and `LoadData<T>` below.
    void InstallLoader(AssetStore& store) const;

    static DataAssetRegistry& Shared();

private:
    void Add(Type type);

    std::map<std::string, Type, std::less<>> byName_;
};

/// The registered name of a data asset type, for messages.
std::string DataAssetTypeName(const std::type_info& type);

/// A data asset of a given type; a file of another type is a ContentError.
template <class T>
requires std::is_base_of_v<DataAsset, T> std::shared_ptr<const T> LoadData(AssetStore& store, std::string_view path) {
    auto asset = std::dynamic_pointer_cast<const T>(store.Get<DataAsset>(path));
    if (!asset) throw ContentError(std::string(path) + ": not a " + DataAssetTypeName(typeid(T)));
    return asset;
}

/// A data asset names another by its path.
template <class T>
requires std::is_base_of_v<DataAsset, T>
struct FieldCodec<std::shared_ptr<const T>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const T>& field, FieldReader& reader) {
        if (!value.is_string()) reader.Fail("expected the path of a data asset");
        try {
            field = LoadData<T>(reader.Assets(), value.get<std::string>());
        } catch (const ContentError& error) {
            reader.Fail(error.what());
        }
    }
};

}  // namespace engine
