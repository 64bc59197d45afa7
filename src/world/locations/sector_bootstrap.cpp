/*
 * Fades a location's name in and out when a sector scene starts. Start resolves the text once,
 * hides the label and queues one sequence whose two fades share the same alpha getter and setter.
 */
#include "world/locations/sector_bootstrap.h"

#include "core/text/localize.h"
#include "engine/animation/tween_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_text.h"

namespace greyfen {

std::string SectorBootstrap::LocationName() const {
    if (!locationNamekey.empty()) return locationNamekey;
    const engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    // With no active scene the name is empty, and LocationText then looks up the bare "Location."
    // key.
    return active ? active->Name() : std::string();
}

std::string SectorBootstrap::LocationText() const { return L::Localize("Location." + LocationName()); }

void SectorBootstrap::Start() {
    const std::string text = LocationText();
    if (!locationNameText) return;
    engine::Ref<engine::UiText> label = locationNameText;
    const auto alpha = [label] { return label ? label->GetColor().a : 0.0f; };
    const auto setAlpha = [label](const float& value) {
        if (!label) return;
        engine::Color color = label->GetColor();
        color.a = value;
        label->SetColor(color);
    };
    setAlpha(0);
    auto& tweens = engine::TweenSystem::Of();
    auto& sequence = tweens.NewSequence(*this);
    sequence.AppendInterval(2);
    // The text is set while the alpha is still 0, so the swap is not seen. The name is opaque from
    // 3 s to 4 s after the start and gone at 5 s.
    sequence.AppendCallback([label, text] {
        if (label) label->SetText(text);
    });
    sequence.Append(tweens.To<float>(*this, alpha, setAlpha, 1.0f, 1));
    sequence.AppendInterval(1);
    sequence.Append(tweens.To<float>(*this, alpha, setAlpha, 0.0f, 1));
}

}  // namespace greyfen
