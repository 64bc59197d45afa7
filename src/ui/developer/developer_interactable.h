#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

namespace greyfen {

/// What the developer's interactable test objects share: priority 1, always alive and targeted, their own
/// icon and interaction type, no selection or second action.
class DeveloperInteractable : public engine::Component, public PlainInteractable<DeveloperInteractable> {
public:
    /// Always true, as for the other test objects; a set only stores the field.
    bool IsTargeted() const override { return true; }

protected:
    template <class T>
    static void DescribeShared(engine::Schema<T>& schema) {
        schema.Optional("scanIcon", &T::interactIcon);
        schema.Optional("interactionType", &T::interactionType);
        schema.Optional("isTargeted", &T::isTargeted);
        schema.Optional("NotInterractable", &T::notInterractable);
    }
};

}  // namespace greyfen
