/*
 * Mirrors the game clock's text onto the mini-map's own label, looking the clock up at start only
 * when none is set and copying on each physics step.
 */
#include "ui/hud/mini_map_tasks.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"
#include "world/time/digital_clock.h"

namespace greyfen {

void MiniMapTasks::Describe(engine::Schema<MiniMapTasks>& schema) {
    schema.Optional("time", &MiniMapTasks::time);
    schema.Optional("clock", &MiniMapTasks::clock);
}

void MiniMapTasks::Start() {
    if (!clock) clock = engine::Engine::Current().Scenes().FindComponent<DigitalClock>(true);
}

void MiniMapTasks::FixedUpdate() {
    // TimeText is tested too, since the clock's own label is dereferenced below.
    if (!time || !clock || !clock->TimeText) return;
    time->SetText(clock->TimeText->Text());
}

}  // namespace greyfen
