#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

/// The daily award calendar window. Shown (its object made active) when the character reaches level 3 and
/// from the menu; while shown it is the calendar in use.
class AwardsCalendar final : public engine::Component {
public:
    static void Describe(engine::Schema<AwardsCalendar>& schema) {
        schema.Optional("neuroText", &AwardsCalendar::neuroText);
    }

    /// The calendar shown last, or nullptr.
    static AwardsCalendar* InUse();

    /// The player's premium currency, as a number and "Ⓝ".
    engine::Ref<engine::UiText> neuroText;

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace greyfen
