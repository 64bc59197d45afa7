#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string_view>

namespace engine {
class Animator;
}

namespace greyfen {

/// Lets a second animator of the doll (the hands) follow the parameters of the first (the body): every
/// number and switch is copied before the animation step of each frame, and every trigger as it is set.
class AnimatorLink : public engine::Component {
public:
    /// The animator whose parameters are followed.
    engine::Ref<engine::Animator> source;
    /// The animator that follows; the one on this object when not authored.
    engine::Ref<engine::Animator> target;

    /// Copies the numbers and switches now.
    void Copy();

    static void Describe(engine::Schema<AnimatorLink>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTrigger(std::string_view name);
    engine::Animator* Target();

    engine::Ref<engine::Animator> listened;
};

}  // namespace greyfen
