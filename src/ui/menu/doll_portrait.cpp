/*
 * On creation, links a camera to an image through one shared render target of the given
 * resolution, and leaves both untouched if either or the target is missing.
 */
#include "ui/menu/doll_portrait.h"

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"

namespace greyfen {

void DollPortrait::OnCreate() {
    if (!camera || !image) return;
    picture_ = engine::Texture::CreateTarget(static_cast<int>(resolution.x), static_cast<int>(resolution.y));
    if (!picture_) return;
    camera->SetTargetTexture(picture_);
    image->SetSprite(engine::Sprite::FromTexture(picture_, Owner().Name() + " portrait"));
}

}  // namespace greyfen
