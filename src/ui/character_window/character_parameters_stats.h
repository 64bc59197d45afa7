#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

class CharacterParameterText;

/// The attribute rows: each row that names an attribute of the player shows it, at start and whenever the
/// window opens.
class CharacterParametersStats final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterParametersStats>& schema);

    /// Refreshes every row from PlayerStats::Instance(); nothing without attributes.
    void InitStatText();

    /// The rows, gathered from the objects below at start.
    std::vector<engine::Ref<CharacterParameterText>> charParameters;

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
