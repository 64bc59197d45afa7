#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class UiText;
}

namespace greyfen {

class DigitalClock;

/// The task column of the mini-map: it shows the game clock's time beside the map.
class MiniMapTasks : public engine::Component {
public:
    static void Describe(engine::Schema<MiniMapTasks>& schema);

    engine::Ref<engine::UiText> time;
    /// The game clock; when not set, the first one of the loaded scenes, taken when it starts.
    engine::Ref<DigitalClock> clock;

    /// Takes the faction quest slots; the mini-map lists none of them yet.
    template <class Slots>
    void UpdateFactionQuests([[maybe_unused]] const Slots& questFactionSlots) {}

protected:
    void Start() override;
    /// Copies the clock's time text each physics step.
    void FixedUpdate() override;
};

}  // namespace greyfen
