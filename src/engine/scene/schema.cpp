#include "engine/scene/schema.h"

#include "engine/net/remote_call.h"

#include <stdexcept>

namespace engine {

const ComponentSchema::Field* ComponentSchema::FindField(std::string_view key) const {
    for (const auto& field : fields)
        if (field.key == key) return &field;
    return nullptr;
}

const ComponentSchema::Action* ComponentSchema::FindAction(std::string_view name) const {
    for (const auto& action : actions)
        if (action.name == name) return &action;
    return nullptr;
}

const RemoteCallSchema* ComponentSchema::FindRemoteCall(std::string_view name) const {
    for (const auto& call : remoteCalls)
        if (call->name == name) return call.get();
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentSchema> schema) {
    const std::string name = schema->typeName;
    if (!byName_.emplace(name, std::move(schema)).second)
        throw std::logic_error("component type registered twice: " + name);
}

const ComponentSchema* ComponentRegistry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentSchema* ComponentRegistry::FindByType(const std::type_info& type) const {
    for (const auto& [name, schema] : byName_)
        if (*schema->type == type) return schema.get();
    return nullptr;
}

const ComponentSchema* ComponentRegistry::SchemaOf(const Component& component) const {
    return FindByType(typeid(component));
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, schema] : byName_) names.push_back(name);
    return names;
}

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
