/*
 * Derives the scene name on a copy, leaving the location's key unchanged.
 */
#include "world/locations/location.h"

#include <algorithm>

namespace greyfen {

std::string Location::SceneName() const {
    std::string scene = namekey;
    std::erase(scene, '_');
    return scene;
}

}  // namespace greyfen
