#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Analytics;
class Localization;
class UiText;
}  // namespace engine

namespace greyfen {

/// Makes the event analytics ready when it starts: collection on and every failure the engine contains
/// reported as a fatal crash. Without the analytics it logs why and leaves them off; the game runs on.
class CrashReportInit final : public engine::Component {
public:
    static void Describe(engine::Schema<CrashReportInit>& schema) {
        schema.Optional("label", &CrashReportInit::label);
        schema.Optional("statusKey", &CrashReportInit::statusKey);
    }

    /// A label that shows the fixed status text, when authored.
    engine::Ref<engine::UiText> label;
    /// The key of the status text.
    std::string statusKey = "Ads.CrashReportingOn";

protected:
    void Inject(engine::Container& context) override;
    void Start() override;

private:
    engine::Analytics* analytics_ = nullptr;
    engine::Localization* texts_ = nullptr;
};

}  // namespace greyfen
