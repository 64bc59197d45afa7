#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

class Perk;

/// The writing on a list slot of the perk window: the perk's name, what it requires (unmet values in red) and
/// what it costs, or that it is learned. Refreshed while shown.
class PerkCard final : public engine::Component {
public:
    static void Describe(engine::Schema<PerkCard>& schema);

    engine::Ref<Perk> perk;
    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> requirementText;
    engine::Ref<engine::UiText> costText;

    /// Writes the three texts from the perk as it is now.
    void Show();
    /// The requirement line: the level, the characteristic (none for Perception) and the skill when it has one.
    std::string RequirementLine() const;

protected:
    void OnEnable() override;

private:
    engine::Routine Refresh();
};

}  // namespace greyfen
