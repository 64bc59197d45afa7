#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

class OtherParametersText;

/// The formula stats of the statistics window, one row each, written when the window starts and whenever it
/// is shown again. Regeneration tells the metabolic perk's bonus.
class OtherParametersStats final : public engine::Component {
public:
    static void Describe(engine::Schema<OtherParametersStats>& schema);

    /// The rows; when none are authored, those below the object.
    std::vector<engine::Ref<OtherParametersText>> otherParameters;

    void InitStatText();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace greyfen
