/*
 * Covers a change of scene with a loading panel, driven by tween callbacks and the fixed step.
 * LoadScene fades the panel in, and the callback at the end of that fade starts the load;
 * FixedUpdate then watches load_ and starts the fade-out once it is done. Each new panel sequence
 * kills the one before it, callbacks included, so a second LoadScene during the fade-in replaces
 * the first.
 */
#include "world/locations/scene_transaction.h"

#include "core/saves/load_resources.h"
#include "engine/animation/tween_system.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void SceneTransaction::OnCreate() {
    if (loadingPanel) {
        engine::Color color = loadingPanel->GetColor();
        color.a = 0;
        loadingPanel->SetColor(color);
        loadingPanel->Owner().SetActive(false);
    }
    ShowLoading(false);
}

void SceneTransaction::OnDestroy() {
    // Pending callbacks capture this component, so they must go with it; once the engine is gone
    // there is no tween system to ask.
    if (engine::Engine::Exists()) engine::TweenSystem::Of().Kill(*this);
}

float SceneTransaction::PanelAlpha() const {
    return loadingPanel && loadingPanel->Owner().ActiveInHierarchy() ? loadingPanel->GetColor().a : 0;
}

void SceneTransaction::ShowLoading(bool shown) {
    if (loadingText) loadingText->SetActive(shown);
    if (loadingProgress) {
        if (!shown) loadingProgress->SetFillAmount(0);
        loadingProgress->Owner().SetActive(shown);
    }
}

engine::Tween& SceneTransaction::PanelFade(float to) {
    engine::Ref<engine::UiImage> panel = loadingPanel;
    return engine::TweenSystem::Of().To<float>(
        *this, [panel] { return panel ? panel->GetColor().a : 0.0f; },
        [panel](const float& alpha) {
            if (!panel) return;
            engine::Color color = panel->GetColor();
            color.a = alpha;
            panel->SetColor(color);
        },
        to, animationDuration);
}

engine::Sequence& SceneTransaction::NewPanelSequence() {
    auto& tweens = engine::TweenSystem::Of();
    tweens.Kill(*this);
    auto& sequence = tweens.NewSequence(*this);
    sequence.SetUnscaled();
    return sequence;
}

void SceneTransaction::FadePanel(float to, std::function<void()> then) {
    auto& sequence = NewPanelSequence();
    // Without a panel the callback still joins the sequence, so the scene loads even when there is
    // nothing to fade.
    if (loadingPanel) {
        if (to > 0) loadingPanel->Owner().SetActive(true);
        sequence.Append(PanelFade(to));
    }
    if (then) sequence.AppendCallback(std::move(then));
}

void SceneTransaction::LoadScene(std::string sceneName) {
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddVisitedLocation(sceneName);
    SendOnSceneChanged();
    if (engine::RoomService* rooms = engine::RoomService::Find()) rooms->SetAutomaticallySyncScene(true);
    _isLoaded = false;
    // A finished load kept here would read as progress 1 in the next FixedUpdate and, with
    // _isLoaded now false, start the fade-out before the new load began.
    load_.reset();
    FadePanel(1, [this, sceneName = std::move(sceneName)] {
        ShowLoading(true);
        if (sceneName == kMenuScene) {
            BeginLoad(sceneName);
            return;
        }
        // LoadScene("Sector14") stores "Sector14" here and then loads "Game"; the name goes in
        // before the load because the game scene brings in the sector afterwards.
        if (const auto record = LoadResources::CurrentSessionData()) record->SetCurrentScene(sceneName);
        BeginLoad(std::string(kGameScene));
    });
}

void SceneTransaction::BeginLoad(const std::string& sceneName) {
    if (engine::RoomService* rooms = engine::RoomService::Find())
        load_ = rooms->LoadScene(sceneName);
    else
        load_ = engine::Engine::Current().Scenes().Load(sceneName);
}

void SceneTransaction::FixedUpdate() {
    const float progress = !load_ ? 0.0f : load_->Done() ? 1.0f : load_->Progress();
    if (loadingProgress) loadingProgress->SetFillAmount(progress);
    // The flag lets this run once per load. Progress stays at 1 afterwards, and a repeat on each
    // step would restart the sequence and its wait without end.
    if (progress >= 1 && !_isLoaded) {
        _isLoaded = true;
        DeactivateAnimation();
    }
}

void SceneTransaction::ActivateSoloAnimation() {
    FadePanel(1, [this] { ShowLoading(true); });
}

void SceneTransaction::DeactivateAnimation() {
    // With the default times the text and bar go after 2 s and the panel is switched off at 2.5 s.
    auto& sequence = NewPanelSequence();
    sequence.AppendInterval(waitTimeAfterLoad);
    sequence.AppendCallback([this] { ShowLoading(false); });
    if (loadingPanel) {
        sequence.Append(PanelFade(0));
        // A hidden panel takes no finger from the screen under it.
        sequence.AppendCallback([panel = loadingPanel] {
            if (panel) panel->Owner().SetActive(false);
        });
    }
}

void SceneTransaction::SendOnSceneChanged() { OnSceneChanged.Raise(); }

void SceneTransaction::ResetForTests() {
    OnSceneChanged.Clear();
    _isLoaded = true;
}

}  // namespace greyfen
