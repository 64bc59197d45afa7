#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace engine {

/// The components of one navigation kind that exist, in the order of their making, so that navigation finds
/// its surfaces and obstacles without a walk over every object of the loaded scenes. A component joins when it
/// is created on its object and leaves when it is freed.
template <class T>
class NavRegister {
public:
    static void Join(T& item) {
        if (std::find(Items().begin(), Items().end(), &item) == Items().end()) Items().push_back(&item);
    }
    static void Leave(T& item) { std::erase(Items(), &item); }

    /// Calls back with each one that a search of the loaded scenes of the current engine finds (not going, on a
    /// shown object of one of those scenes), until a call that returns a bool returns true. The call must neither
    /// make nor free components of the kind.
    template <class F>
    static void ForEachFound(F&& call) {
        if (!Engine::Exists()) return;
        const SceneManager& scenes = Engine::Current().Scenes();
        const std::vector<T*>& items = Items();
        for (std::size_t at = 0; at < items.size(); ++at) {
            T* item = items[at];
            if (item->Destroying() || !item->Owner().ActiveInHierarchy()) continue;
            const Scene* scene = &item->Owner().GetScene();
            bool loaded = false;
            for (std::size_t i = 0; i < scenes.SceneCount() && !loaded; ++i) loaded = &scenes.SceneAt(i) == scene;
            if (!loaded) continue;
            if constexpr (std::is_same_v<decltype(call(*item)), bool>) {
                if (call(*item)) return;
            } else {
                call(*item);
            }
        }
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
