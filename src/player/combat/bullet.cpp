/*
 * Fills the bullet pool from its authored settings and bullet template when a container injects
 * it.
 */
#include "player/combat/bullet.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/services/injection.h"

namespace greyfen {

void BulletPool::Describe(engine::Schema<BulletPool>& schema) {
    schema.Optional("poolSettings", &BulletPool::poolSettings);
    schema.Optional("bullet", &BulletPool::bullet);
}

void BulletPool::Init(engine::Container& container) {
    // Without a template name or an asset store the pool stays uninitialised, and nothing is
    // reported.
    if (bullet.empty()) return;
    auto* assets = container.TryResolve<engine::AssetStore>();
    if (!assets) return;
    Initialize(poolSettings, engine::Template::Load(bullet, *assets), container);
}

}  // namespace greyfen
