#pragma once

#include "engine/scene/object.h"

namespace greyfen {

/// Base of every item. A template is const; a live item is a copy of it, shared by whoever holds it, and has
/// an identity of its own: two copies of one template are two items.
class Item : public engine::Object {
public:
    ~Item() override = default;
};

}  // namespace greyfen
