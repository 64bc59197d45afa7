#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// A canvas that lives for the whole run: the first one is kept across scene loads, later copies remove
/// themselves.
class DontDestroyCanvas final : public engine::Component {
public:
    static void Describe(engine::Schema<DontDestroyCanvas>& schema);

    static DontDestroyCanvas* Instance() { return instance_.Get(); }

    /// The timed-effects panel.
    engine::Ref<engine::SceneObject> effectPanel;

    /// Hide or show every image and text under the effects panel.
    void DeactivateEffectChildren();
    void ActivateEffectChildren();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetEffectChildren(bool enabled);

    static inline engine::Ref<DontDestroyCanvas> instance_;
};

}  // namespace greyfen
