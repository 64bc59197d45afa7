#pragma once

#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The root object that a template makes, merged from its file and its bases by the very rules that build it,
/// with nothing built: its name and its components in order, each with the fields authored for it. It tells
/// what a template makes before one is made. The outline of a whole tree holds the objects below as well.
struct TemplateOutline {
    struct Component {
        const ComponentSchema* schema = nullptr;
        std::vector<std::pair<std::string, nlohmann::json>> fields;  ///< as merged, in first-authored order

        /// The authored value of a field, or nullptr when neither the file nor a base gives one.
        const nlohmann::json* Field(std::string_view key) const {
            const auto found =
                std::find_if(fields.begin(), fields.end(), [key](const auto& field) { return field.first == key; });
            return found == fields.end() ? nullptr : &found->second;
        }
    };

    std::string name;
    std::vector<Component> components;
    /// The objects below, in order, each outlined the same way; empty in the outline of a root alone.
    std::vector<TemplateOutline> children;

    /// The first component that is a T (of class T or of a class derived from it), or nullptr.
    template <class T>
    const Component* Find() const {
        for (const Component& component : components)
            if (component.schema->IsA<T>()) return &component;
        return nullptr;
    }
};

}  // namespace engine
