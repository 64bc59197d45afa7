#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
}

namespace greyfen {

/// Makes an image pulse for a while (its alpha follows |sin(time x flashSpeed)|), then shows it in its own
/// colour again and switches itself off.
class FlashImage : public engine::Component {
public:
    static void Describe(engine::Schema<FlashImage>& schema);

    /// The image that flashes; when not set, the image on the same object.
    engine::Ref<engine::UiImage> image;
    float flashDuration = 1;
    float flashSpeed = 10;
    /// Seconds of the current flash.
    float timer = 0;
    engine::Color originalColor = engine::Color::White();

    /// Starts the flash again from the beginning.
    void Flash();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace greyfen
