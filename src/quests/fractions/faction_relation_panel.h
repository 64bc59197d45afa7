#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

namespace greyfen {

/// One row of the faction panel: which faction it shows, its text and its reputation slider.
struct FactionRelationText {
    std::string FactionName;
    engine::Ref<engine::UiText> FactionText;
    engine::Ref<engine::Slider> reputationSlider;

    static void Describe(engine::RecordSchema<FactionRelationText>& schema) {
        schema.Required("FactionName", &FactionRelationText::FactionName);
        schema.Optional("FactionText", &FactionRelationText::FactionText);
        schema.Optional("reputationSlider", &FactionRelationText::reputationSlider);
    }
};

/// The faction panel of the character window: a row for each faction the player may care about, showing the
/// faction's name with the player's reputation and a slider standing at it.
class FactionRelationPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<FactionRelationPanel>& schema) {
        schema.Optional("factionRelations", &FactionRelationPanel::factionRelations);
    }

    /// Each row whose faction the player has an entry for shows "<shown name> (<reputation>)" and moves its
    /// slider to the reputation; other rows stay as they are.
    void InitStatText();

    std::vector<FactionRelationText> factionRelations;

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
