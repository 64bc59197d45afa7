#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Shows its own object only while connected: checked five times, 2 s apart, whenever it is enabled.
class EmotesButtonDisabler : public engine::Component {
public:
    static constexpr int kChecks = 5;
    static constexpr float kCheckPause = 2;

    void CheckEmoteButton();

    static void Describe(engine::Schema<EmotesButtonDisabler>& schema);

protected:
    void OnEnable() override;

private:
    engine::Routine Checks();
};

}  // namespace greyfen
