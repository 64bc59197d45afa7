#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;

/// A hook that an animator controller's state carries, named in the state's "behaviours" list. It is called
/// each time an animator enters that state (by a transition, by Play, or as the entry of a new controller).
/// One instance serves every animator of the controller, so it keeps no state of its own.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator) const = 0;
};

/// The behaviour types that controllers may name. Register them before controllers load.
class StateBehaviourRegistry {
public:
    static StateBehaviourRegistry& Shared();

    template <class T>
    void Register(std::string name) {
        factories_[std::move(name)] = [] { return std::make_shared<const T>(); };
    }
    /// A new behaviour of the named type, or none when no type has that name.
    std::shared_ptr<const StateBehaviour> Create(std::string_view name) const;

private:
    std::map<std::string, std::function<std::shared_ptr<const StateBehaviour>()>, std::less<>> factories_;
};

}  // namespace engine
