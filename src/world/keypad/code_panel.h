#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class SpriteOutline;

/// The keypad's panel: up to six digits typed, deleted and confirmed. The right code shows "Correct", runs the
/// keypad's action a second later and closes the panel half a second after that; a wrong one shows
/// "<color=red>Wrong" for a second. While a result is shown the keys do nothing. Closing the panel, by a right
/// code or its close button, gives the HUD its controls back.
class CodePanel : public engine::Component {
public:
    static void Describe(engine::Schema<CodePanel>& schema);

    static constexpr std::size_t kMaxDigits = 6;
    static constexpr const char* kCorrect = "Correct";
    static constexpr const char* kWrong = "<color=red>Wrong";

    /// The first panel; nullptr before it has been shown.
    static CodePanel* Instance() { return instance_.Get(); }

    engine::Ref<engine::UiText> panelText;
    /// The right code of the keypad that opened the panel.
    std::string code;
    /// What a right code does.
    std::function<void()> action;

    void AddDigit(int digit);
    void DeleteDigit();
    /// The confirm key.
    void StartEnterRoutine();
    /// The close key.
    void Close();
    void RecordAction(std::function<void()> value) { action = std::move(value); }
    void SetCode(std::string value) { code = std::move(value); }

    /// What the panel shows.
    std::string Text() const;
    /// A result is shown.
    bool ShowsResult() const { return showingResult_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Enter();
    void SetText(const std::string& text);

    std::string typed_;
    bool showingResult_ = false;
    static inline engine::Ref<CodePanel> instance_;
};

/// A keypad in the world: using it opens the code panel with this keypad's code; the right code takes the
/// local character to the shooting range.
class CodePanelObject final : public engine::Component, public PlainInteractable<CodePanelObject> {
public:
    static void Describe(engine::Schema<CodePanelObject>& schema);

    std::string code;
    engine::Ref<engine::SceneObject> shootingRange;
    /// Drawn while the keypad is selected.
    engine::Ref<SpriteOutline> outline;

    void Use(Character* sender) override;
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    void OnSelected() override;
    void OnDeselected() override;
    void SecondAction() override {}

    /// Moves the local character to the shooting range.
    void GoToShootingRange();
};

}  // namespace greyfen
