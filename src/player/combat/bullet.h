#pragma once

#include "core/pools/object_pool.h"
#include "core/pools/pool_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Container;
}

namespace greyfen {

/// A bullet object of the pool; shots hit at once, so it carries nothing yet.
class Bullet : public engine::Component {
public:
    static void Describe(engine::Schema<Bullet>&) {}
};

/// The pool of bullet objects, set up by the game scene's container.
class BulletPool : public ObjectPool<Bullet> {
public:
    /// Capacity, kind and starting storage of the pool (authored).
    PoolSettings poolSettings{10, 10};
    /// The template of a bullet object.
    std::string bullet;

    void Init(engine::Container& container);

    static void Describe(engine::Schema<BulletPool>& schema);

protected:
    /// The container that injects the pool sets it up.
    void Inject(engine::Container& context) override { Init(context); }
};

}  // namespace greyfen
