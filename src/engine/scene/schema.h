#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class AssetStore;
class ComponentRegistry;
class SceneObject;
struct RemoteCallSchema;

/// A fault in authored content, with the file and the place inside it ("screens/menu.json: Play/Button: ...").
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The loader's side of reading authored fields: references to other objects of the same template or scene,
/// assets, and faults that name their place.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    /// Where the value being read stands, for messages.
    virtual std::string Place() const = 0;
    /// Throws a ContentError that names the place.
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    /// Resolves a reference once the whole template or scene exists; assign receives the target, which is a
    /// scene object or a component of the wanted type (a fault otherwise).
    virtual void Reference(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                           std::function<void(Object*)> assign) = 0;
    /// The same, with a test of whether a candidate is of the wanted type, so that a loader can pick the
    /// right component of the target object. Readers that need no test leave it to the call above.
    virtual void ReferenceOf(const nlohmann::json& value, const std::type_info& wanted, bool wantsObject,
                             // NOLINTNEXTLINE(performance-unnecessary-value-param): the overriders keep the test
                             std::function<bool(const Object&)> isWanted, std::function<void(Object*)> assign) {
        (void)isWanted;
        Reference(value, wanted, wantsObject, std::move(assign));
    }
    virtual AssetStore& Assets() = 0;
    /// The component types that the content may name (by default the shared registry).
    virtual const ComponentRegistry& Components() const;
};

/// How one field type is read from JSON. Specialise it for a new type, next to that type.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& value, T& field, FieldReader& reader) {
        if (!value.is_number()) reader.Fail("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) reader.Fail("expected a whole number");
        }
        field = value.get<T>();
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& value, bool& field, FieldReader& reader) {
        if (!value.is_boolean()) reader.Fail("expected true or false");
        field = value.get<bool>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& value, std::string& field, FieldReader& reader) {
        if (!value.is_string()) reader.Fail("expected a text");
        field = value.get<std::string>();
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static void Read(const nlohmann::json& value, glm::vec2& field, FieldReader& reader) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            reader.Fail("expected [x, y]");
        field = {value[0].get<float>(), value[1].get<float>()};
    }
};

/// Enumerations are authored by the names that their EnumNames specialisation gives.
template <class E>
struct EnumNames;  // static constexpr std::pair<E, const char*> values[] = {...};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& value, E& field, FieldReader& reader) {
        if (!value.is_string()) reader.Fail("expected the name of a value");
        const auto name = value.get<std::string>();
        for (const auto& [entry, entryName] : EnumNames<E>::values)
            if (name == entryName) {
                field = entry;
                return;
            }
        reader.Fail("unknown value \"" + name + "\"");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& value, std::vector<T>& field, FieldReader& reader) {
        if (!value.is_array()) reader.Fail("expected a list");
        field.clear();
        field.reserve(value.size());
        for (const auto& item : value) FieldCodec<T>::Read(item, field.emplace_back(), reader);
    }
};

/// A reference to an object or component of the same template or scene, by path ("Body/Arm") or "." for
/// the object itself.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& value, Ref<T>& field, FieldReader& reader) {
        constexpr bool wantsObject = std::is_same_v<T, SceneObject>;
        reader.ReferenceOf(
            value, typeid(T), wantsObject,
            [](const Object& candidate) { return dynamic_cast<const T*>(&candidate) != nullptr; },
            [&field](Object* target) { field = dynamic_cast<T*>(target); });
    }
};

/// The type-erased description of one component type: how to make it, its authored fields, its actions.
struct ComponentSchema {
    struct Field {
        std::string key;
        bool required = false;
        std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    };
    /// An action that a button or an animation event may call by name, with at most one authored argument.
    struct Action {
        std::string name;
        std::function<void(Component&, const nlohmann::json& argument, FieldReader* reader)> invoke;
        bool takesArgument = false;
        /// Reads an authored argument without calling anything, so that content is checked when it loads.
        std::function<void(const nlohmann::json& argument, FieldReader& reader)> checkArgument;
    };

    std::string typeName;
    const std::type_info* type = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    /// Throws a null pointer of the type's class, so that a handler can tell that class's bases without making one.
    void (*throwTyped)() = nullptr;
    std::vector<Field> fields;
    std::vector<Action> actions;
    /// The methods that the room service may call by name on a component of this type.
    std::vector<std::shared_ptr<const RemoteCallSchema>> remoteCalls;

    const Field* FindField(std::string_view key) const;
    const Action* FindAction(std::string_view name) const;
    const RemoteCallSchema* FindRemoteCall(std::string_view name) const;

    /// Whether a component of this type is a T (of class T or of a class derived from it), told without making one.
    template <class T>
    bool IsA() const {
        if (!throwTyped) return false;
        try {
            throwTyped();
        } catch (const T*) {
            return true;
        } catch (...) {
        }
        return false;
    }
};

/// What a component's static Describe fills in: its authored fields and its actions, listed once beside
/// their declaration.
template <class T>
class Schema {
public:
    explicit Schema(ComponentSchema& schema) : schema_(schema) {}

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
        schema_.fields.push_back(
            {std::move(key), false,
             [member, read](Component& component, const nlohmann::json& value, FieldReader& reader) {
                 read(value, static_cast<U&>(static_cast<T&>(component)).*member, reader);
             }});
    }

    template <class U>
    requires std::is_base_of_v<U, T>
    void Action(std::string name, void (U::*method)()) {
        schema_.actions.push_back(
            {std::move(name), [method](Component& component, const nlohmann::json&, FieldReader*) {
                 (static_cast<U&>(static_cast<T&>(component)).*method)();
             }});
    }
    /// An action with one argument, authored beside the action's name.
    template <class U, class A>
    requires std::is_base_of_v<U, T>
    void Action(std::string name, void (U::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        schema_.actions.push_back({std::move(name),
                                   [method](Component& component, const nlohmann::json& argument, FieldReader* reader) {
                                       Value value{};
                                       if (reader)
                                           FieldCodec<Value>::Read(argument, value, *reader);
                                       else
                                           value = argument.get<Value>();
                                       (static_cast<U&>(static_cast<T&>(component)).*method)(value);
                                   },
                                   true,
                                   [](const nlohmann::json& argument, FieldReader& reader) {
                                       Value value{};
                                       FieldCodec<Value>::Read(argument, value, reader);
                                   }});
    }

    /// A method that other clients of a room may call by name through the object's network view. Its
    /// arguments arrive as they were sent; a last parameter of type const CallInfo& receives the sender and
    /// whether the call is a replay. Defined in engine/net/remote_call.h, which a component that uses it
    /// includes.
    template <class U, class... A>
    requires std::is_base_of_v<U, T>
    void Remote(std::string name, void (U::*method)(A...));

    /// Takes the fields, actions and remote calls of a base component type.
    template <class Base>
    requires std::is_base_of_v<Base, T>
    void Inherit() {
        Schema<Base> base(schema_);  // its readers cast the component down to Base, which it is
        Base::Describe(base);
    }

private:
    template <class U, class V>
    void Add(std::string key, bool required, V U::*member) {
        schema_.fields.push_back({std::move(key), required,
                                  [member](Component& component, const nlohmann::json& value, FieldReader& reader) {
                                      FieldCodec<V>::Read(value, static_cast<U&>(static_cast<T&>(component)).*member,
                                                          reader);
                                  }});
    }

    ComponentSchema& schema_;
};

/// Every component type that content may name, registered once at start-up by name.
class ComponentRegistry {
public:
    template <class T>
    void Register(std::string name) {
        auto schema = std::make_unique<ComponentSchema>();
        schema->typeName = std::move(name);
        schema->type = &typeid(T);
        schema->create = [] { return Component::Make<T>(); };
        schema->isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
        schema->throwTyped = [] { throw static_cast<T*>(nullptr); };
        if constexpr (requires(Schema<T> & s) { T::Describe(s); }) {
            Schema<T> describe(*schema);
            T::Describe(describe);
        }
        Add(std::move(schema));
    }

    const ComponentSchema* Find(std::string_view name) const;
    const ComponentSchema* FindByType(const std::type_info& type) const;
    /// The schema of a live component's exact registered type, or nullptr.
    const ComponentSchema* SchemaOf(const Component& component) const;
    std::vector<std::string> Names() const;

    static ComponentRegistry& Shared();

private:
    void Add(std::unique_ptr<ComponentSchema> schema);

    std::map<std::string, std::unique_ptr<ComponentSchema>, std::less<>> byName_;
};

inline const ComponentRegistry& FieldReader::Components() const { return ComponentRegistry::Shared(); }

}  // namespace engine
