#pragma once

#include "engine/scene/object.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

/// Raised when a service that a component asks for has not been bound in any of its contexts.
class MissingBinding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A dependency-injection context: single instances bound by type, looked up here and then in the parent
/// context (an object's own context, then its scene's, then the run's). It holds handles, never owners.
class Container {
public:
    explicit Container(Container* parent = nullptr) : parent_(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Binds an instance as the type T (call again with an interface type to bind it as that too).
    template <class T>
    void Bind(T& instance) {
        bindings_[std::type_index(typeid(T))] = Entry{AsObject(instance), &instance};
    }

    /// Takes the binding of T out of this context (outer contexts keep theirs).
    template <class T>
    void Unbind() {
        bindings_.erase(std::type_index(typeid(T)));
    }

    /// The instance bound as T in this context or an outer one, or nullptr.
    template <class T>
    T* TryResolve() const {
        for (const Container* context = this; context; context = context->parent_) {
            auto found = context->bindings_.find(std::type_index(typeid(T)));
            if (found == context->bindings_.end()) continue;
            if (found->second.object && !Object::Find(found->second.object)) continue;  // its owner is gone
            return static_cast<T*>(found->second.instance);
        }
        return nullptr;
    }

    /// The instance bound as T; throws MissingBinding when there is none.
    template <class T>
    T& Resolve() const {
        if (T* instance = TryResolve<T>()) return *instance;
        throw MissingBinding(std::string("nothing is bound as ") + typeid(T).name());
    }

    template <class T>
    bool Has() const {
        return TryResolve<T>() != nullptr;
    }

    Container* Parent() const { return parent_; }
    void SetParent(Container* parent) { parent_ = parent; }
    void Clear() { bindings_.clear(); }

private:
    struct Entry {
        HandleId object;  ///< the instance's own handle when it is an engine object
        void* instance = nullptr;
    };

    template <class T>
    static HandleId AsObject(T& instance) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return instance.Id();
        } else if constexpr (std::is_polymorphic_v<T>) {
            auto* object = dynamic_cast<Object*>(&instance);
            return object ? object->Id() : HandleId{};
        } else {
            return {};
        }
    }

    Container* parent_;
    std::unordered_map<std::type_index, Entry> bindings_;
};

}  // namespace engine
