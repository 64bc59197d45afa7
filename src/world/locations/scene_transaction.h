#pragma once

#include "engine/animation/sequence.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_image.h"

#include <memory>
#include <string>
#include <string_view>

namespace greyfen {

/// The run's scene switcher: every change of scene goes behind its loading panel, which fades in, shows a
/// text and a bar that follows the load, and fades out a while after the load has ended. One instance lives
/// for the whole run, made from its template by the project-wide installer and bound there as this type.
class SceneTransaction final : public engine::Component {
public:
    static void Describe(engine::Schema<SceneTransaction>& schema) {
        schema.Optional("loadingPanel", &SceneTransaction::loadingPanel);
        schema.Optional("loadingText", &SceneTransaction::loadingText);
        schema.Optional("loadingProgress", &SceneTransaction::loadingProgress);
        schema.Optional("animationDuration", &SceneTransaction::animationDuration);
        schema.Optional("waitTimeAfterLoad", &SceneTransaction::waitTimeAfterLoad);
        schema.Action("LoadScene", &SceneTransaction::LoadScene);
    }

    /// The template that the project-wide installer makes the one instance from.
    static constexpr std::string_view kTemplate = "screens/loading/scene_transaction.json";
    /// The scene that hosts the player, the HUD and the scene services; sectors load on top of it.
    static constexpr std::string_view kGameScene = "Game";
    static constexpr std::string_view kMenuScene = "Menu";

    // Authored.
    engine::Ref<engine::UiImage> loadingPanel;     ///< faded between alpha 0 (hidden) and 1 (shown)
    engine::Ref<engine::SceneObject> loadingText;  ///< shown while a load is under way
    engine::Ref<engine::UiImage> loadingProgress;  ///< its fill follows the load
    float animationDuration = 0.5f;                ///< seconds of each fade
    float waitTimeAfterLoad = 2;                   ///< seconds between the end of a load and the fade-out

    /// Raised at the start of every LoadScene and by SendOnSceneChanged.
    static inline engine::Event<> OnSceneChanged;
    /// False from the start of a scene change until its load has completed and the fade-out has begun.
    static bool IsLoaded() { return _isLoaded; }

    /// Starts a change to "Menu", a sector scene or "BarScene"; returns at once. A sector's name is stored as
    /// the current record's CurrentScene once the panel has faded in, and the game scene loads (which then
    /// loads the sector on top); "Menu" loads itself and is never stored.
    void LoadScene(std::string sceneName);
    /// Shows the panel without loading anything; DeactivateAnimation hides it.
    void ActivateSoloAnimation();
    /// Waits waitTimeAfterLoad, hides the text and the bar, and fades the panel out.
    void DeactivateAnimation();
    static void SendOnSceneChanged();

    /// The alpha of the panel now.
    float PanelAlpha() const;

    /// Forgets the static state (a test, or the end of the run).
    static void ResetForTests();

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// A new sequence of the panel, in real time, in place of any running one.
    engine::Sequence& NewPanelSequence();
    /// The panel's alpha going to `to` over animationDuration.
    engine::Tween& PanelFade(float to);
    void FadePanel(float to, std::function<void()> then);
    void ShowLoading(bool shown);
    void BeginLoad(const std::string& sceneName);

    std::shared_ptr<engine::SceneLoad> load_;
    engine::TweenHandle fade_;
    static inline bool _isLoaded = true;
};

}  // namespace greyfen
