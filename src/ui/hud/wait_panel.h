#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace greyfen {

/// The panel that covers a timed job (workbench, toolset): a progress slider, the job's sounds and a cancel
/// button. The switchboard shows it before each progress.
class WaitPanel : public engine::Component {
public:
    static void Describe(engine::Schema<WaitPanel>& schema);

    /// Fills the slider over time seconds with the progress sounds, then hides the panel. The cancel button
    /// runs cancelAction and then ends the progress as CancelProgressRoutine does.
    void StartProgressRoutine(float time, std::function<void()> cancelAction);
    /// Fills the slider over time seconds, then runs resultAction and hides the panel; the cancel button
    /// stops the progress instead (StopCurrentRoutine), and resultAction never runs.
    void StartProgressRoutineWithResultAction(float time, std::function<void()> resultAction);
    /// Stops the progress with a result and takes the run-time listeners off the cancel button.
    void StopCurrentRoutine();
    /// Takes the run-time listeners off the cancel button, stops every routine of the panel and hides it.
    void CancelProgressRoutine();

    bool IsRunning() const { return currentRoutine.Running() || plainRunning_; }

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> cancelButton;
    engine::RoutineHandle currentRoutine;

    static constexpr float kSoundStep = 2;
    static constexpr const char* kFirstSound = "GunModification_0";
    static constexpr const char* kSecondSound = "GunModification_1";

protected:
    void OnDisable() override;

private:
    engine::Routine Progress(float time);
    engine::Routine ProgressWithResult(float time, std::function<void()> resultAction);
    engine::Routine PlayeProgressSoundRoutine(float time);
    void RemoveCancelListeners();
    void OnCancel();

    std::function<void()> cancelAction_;
    bool plainRunning_ = false;
    bool cancelWithResult_ = false;
};

}  // namespace greyfen
