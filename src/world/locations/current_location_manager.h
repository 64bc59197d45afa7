#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/locations/location.h"

#include <memory>

namespace greyfen {

/// Knows the location the player is in; kept across scene loads, absent in the menu.
class CurrentLocationManager final : public engine::Component {
public:
    static void Describe(engine::Schema<CurrentLocationManager>&) {}

    /// The one location manager, or nullptr.
    static CurrentLocationManager* Instance() { return instance_.Get(); }

    std::shared_ptr<const Location> CurrentLocation;

protected:
    void OnCreate() override { instance_ = this; }

private:
    static inline engine::Ref<CurrentLocationManager> instance_;
};

}  // namespace greyfen
