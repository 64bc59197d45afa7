#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Shows its own object only while connected: checked five times, 2 s apart, whenever it is enabled. The
/// checks go on while the object is hidden, so that it comes back once the connection is there.
class EmotesButtonDisabler : public engine::Component {
public:
    static constexpr int kChecks = 5;
    static constexpr float kCheckPause = 2;

    void CheckEmoteButton();

    static void Describe(engine::Schema<EmotesButtonDisabler>& schema);

protected:
    void OnEnable() override;

private:
    engine::Task<> Checks();

    engine::RoutineHandle checks_{};
};

}  // namespace greyfen
