#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/ui/toggle.h"

namespace engine {
class RenderSystem;
}  // namespace engine

namespace greyfen {

/// The buttons of the title screen: full screen on and off, and quitting the game.
class TitleMenu final : public engine::Component {
public:
    static void Describe(engine::Schema<TitleMenu>& schema) {
        schema.Optional("fullscreenToggle", &TitleMenu::fullscreenToggle_);
        schema.Action("Quit", &TitleMenu::Quit);
        schema.Action("SetFullscreen", &TitleMenu::SetFullscreen);
    }

    void Quit();
    void SetFullscreen(bool fullscreen);

protected:
    void Inject(engine::Container& context) override;
    void Start() override;

private:
    engine::Ref<engine::Toggle> fullscreenToggle_;
    engine::RenderSystem* render_ = nullptr;  // a run-wide system, which outlives every scene
};

}  // namespace greyfen
