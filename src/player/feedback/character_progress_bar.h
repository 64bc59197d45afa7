#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class NetworkView;
class SceneObject;
class Slider;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// The bar over the character's head that fills while a timed action runs (reloading, scanning an anomaly),
/// shown to every player of a room. Each request runs its own fill; each fill hides the bar when it ends.
class CharacterProgressBar final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterProgressBar>& schema);

    /// Listens to the progress-bar event while enabled: offline shows and fills the bar here; online only the
    /// view of the local character sends "SyncProgressBar" to every player.
    void FillSliderOverTime(int duration);
    /// The remote call "SyncProgressBar": shows the bar and fills it over duration seconds; a duration of 0
    /// or less counts as finished at once.
    void SyncProgressBar(int duration);
    /// Shows or hides the fill and the background.
    void ToggleBar(bool value);

    /// Found on this object at start.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::SceneObject> fillBar, background;
    /// The character's network identity, found on this object or above it at start.
    engine::Ref<engine::NetworkView> netView;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Fill(int duration);
    void SyncProgressBarFromOwner(int duration, const engine::CallInfo& info);
};

}  // namespace greyfen
