#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {

class UiRect;

/// Keeps its object's rectangle clear of another one below it on the same canvas: while the other (grown by its
/// scale, say) reaches up into it, its height is cut from below to end `gap` above the other's top, its upper
/// edge staying where it is; once the other is back down, the authored height returns. It suits a rectangle
/// whose pivot is at its top, such as a log whose lines stack from the foot and are clipped above.
class UiKeepAbove final : public Component {
public:
    static void Describe(Schema<UiKeepAbove>& schema) {
        schema.Optional("below", &UiKeepAbove::below);
        schema.Optional("gap", &UiKeepAbove::gap);
    }

    Ref<UiRect> below;
    float gap = 0;

protected:
    void LateUpdate() override;

private:
    float authoredHeight_ = -1;
};

}  // namespace engine
