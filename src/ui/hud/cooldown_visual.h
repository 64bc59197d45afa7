#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class QuickListElement;

/// The countdown overlay of a quick slot, of the tooltip or of the weapon: a fill that empties and the seconds
/// left. While enabled, every "cannot shoot" wait starts a countdown on the cooldown runner (CooldownHandler);
/// a new wait runs beside the overlay's running countdown, and each ends on its own. The countdowns run on the
/// runner and go on while the overlay is hidden; hidden in the middle of one, the overlay lets shooting go on
/// at once.
class CooldownVisual : public engine::Component {
public:
    static void Describe(engine::Schema<CooldownVisual>& schema);

    /// The fill that empties as the cooldown runs.
    engine::Ref<engine::UiImage> CD;
    /// The seconds left.
    engine::Ref<engine::UiText> text;
    /// The overlay's own image.
    engine::Ref<engine::UiImage> selfImage;
    /// The overlay belongs to a quick slot: it stays shown when its countdown ends.
    bool IsQuickCooldown = false;
    /// A countdown of this overlay runs.
    bool isGoing = false;
    /// The quick-panel button whose weapon change the overlay's countdowns end, or none.
    engine::Ref<QuickListElement> ConnectedSlot;

    /// The handler of GlobalEvents::OnCantShoot: StartCD.
    void HandleCooldown(int cooldownTime, bool isUsing);
    /// Starts a countdown on the cooldown runner.
    void StartCD(int cooldownTime, bool isUsing);
    /// Shows the fill, the text and the overlay's own image.
    void EnbleUI();
    /// Empties the text and hides the fill, the text and the overlay's own image.
    void DisableUI();
    /// Hides the overlay's object.
    void DisableItself();

    /// The overlay's latest countdown on the runner; it runs while Running() says so.
    engine::RoutineHandle Countdown() const { return countdown_; }

protected:
    /// An overlay starts clear: nothing shows until a countdown runs.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle countdown_;
};

}  // namespace greyfen
