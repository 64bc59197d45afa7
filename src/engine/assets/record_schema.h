#pragma once

#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// A reader that puts a key before the place and the faults of another ("modifier: Type: unknown value").
class KeyedReader final : public FieldReader {
public:
    KeyedReader(FieldReader& outer, std::string key) : outer_(outer), key_(std::move(key)) {}

    std::string Place() const override { return outer_.Place() + ": " + key_; }
    [[noreturn]] void Fail(const std::string& message) const override {
        outer_.Fail(key_ + ": " + message);
        std::terminate();  // not reached: every reader's Fail throws
    }
    void Reference(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                   std::function<void(Object*)> assign) override {
        outer_.Reference(value, wanted, wantsObject, std::move(assign));
    }
    void ReferenceOf(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                     std::function<bool(const Object&)> isWanted, std::function<void(Object*)> assign) override {
        outer_.ReferenceOf(value, wanted, wantsObject, std::move(isWanted), std::move(assign));
    }
    AssetStore& Assets() override { return outer_.Assets(); }
    const ComponentRegistry& Components() const override { return outer_.Components(); }

private:
    FieldReader& outer_;
    std::string key_;
};

/// The authored fields of a plain record (a modifier inside an item, a relation inside a faction) or of a data
/// asset, listed once in the type's `static void Describe(RecordSchema<T>&)`. Reading is strict: an unknown
/// key or a missing required one is a fault that names its place.
template <class T>
class RecordSchema {
public:
    struct Field {
        std::string key;
        bool required = false;
        std::function<void(T&, const nlohmann::json&, FieldReader&)> read;
    };

    template <class U, class V>
    requires std::is_base_of_v<U, T>
    void Required(std::string key, V U::*member) { Add(std::move(key), true, member); }
    template <class U, class V>
    requires std::is_base_of_v<U, T>
    void Optional(std::string key, V U::*member) { Add(std::move(key), false, member); }
    /// An optional field read by a function of its own instead of its type's codec.
    template <class U, class V>
    requires std::is_base_of_v<U, T>
    void Optional(std::string key, V U::*member, void (*read)(const nlohmann::json&, V&, FieldReader&)) {
        fields_.push_back(
            {std::move(key), false, [member, read](T& record, const nlohmann::json& value, FieldReader& reader) {
                 read(value, record.*member, reader);
             }});
    }
    /// A key that the type reads itself, by a function over the whole record.
    void Custom(std::string key, bool required, std::function<void(T&, const nlohmann::json&, FieldReader&)> read) {
        fields_.push_back({std::move(key), required, std::move(read)});
    }

    /// Takes the fields of a base type.
    template <class Base>
    requires std::is_base_of_v<Base, T>
    void Inherit() {
        RecordSchema<Base> base;
        Base::Describe(base);
        for (auto& field : base.Fields())
            fields_.push_back({field.key, field.required,
                               [read = field.read](T& record, const nlohmann::json& value, FieldReader& reader) {
                                   read(static_cast<Base&>(record), value, reader);
                               }});
    }

    const std::vector<Field>& Fields() const { return fields_; }

    /// Reads every key of an object into the record. Keys in `ignored` are left to the caller ("type",
    /// "base" of a data asset file).
    void Read(const nlohmann::json& object, T& record, FieldReader& reader,
              const std::set<std::string, std::less<>>& ignored = {}) const {
        if (!object.is_object()) reader.Fail("expected an object");
        for (const auto& [key, value] : object.items()) {
            if (ignored.contains(key)) continue;
            const Field* field = Find(key);
            if (!field) reader.Fail("unknown key \"" + key + "\"");
            KeyedReader keyed(reader, key);
            field->read(record, value, keyed);
        }
        for (const auto& field : fields_)
            if (field.required && !object.contains(field.key)) reader.Fail("missing \"" + field.key + "\"");
    }

private:
    template <class U, class V>
    void Add(std::string key, bool required, V U::*member) {
        fields_.push_back(
            {std::move(key), required, [member](T& record, const nlohmann::json& value, FieldReader& reader) {
                 FieldCodec<V>::Read(value, record.*member, reader);
             }});
    }

    const Field* Find(std::string_view key) const {
        for (const auto& field : fields_)
            if (field.key == key) return &field;
        return nullptr;
    }

    std::vector<Field> fields_;
};

template <class T>
concept DescribedRecord = requires(RecordSchema<T>& schema) {
    T::Describe(schema);
};

/// A described record is authored as an object of its fields.
template <class T>
requires DescribedRecord<T> &&(!std::is_base_of_v<Object, T>)struct FieldCodec<T> {
    static void Read(const nlohmann::json& value, T& field, FieldReader& reader) {
        static const RecordSchema<T> schema = [] {
            RecordSchema<T> described;
            T::Describe(described);
            return described;
        }();
        schema.Read(value, field, reader);
    }
};

}  // namespace engine
