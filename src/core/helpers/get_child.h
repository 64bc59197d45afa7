#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

namespace greyfen {

class GetChild final {
public:
    GetChild() = delete;

    /// The first child named wanted, in child order; when recursive, each child's own subtree is searched
    /// before the next child (depth first, a child's name before its descendants). None when nothing matches.
    static engine::SceneObject* FindChild(const engine::SceneObject& inside, std::string_view wanted, bool recursive);
};

}  // namespace greyfen
