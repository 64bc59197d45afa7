#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

class SkillExp;
class SkillText;

/// The skill rows: at start the player's experience records in their order, refreshed whenever the window
/// opens.
class SkillStats final : public engine::Component {
public:
    static void Describe(engine::Schema<SkillStats>& schema);

    /// Refreshes each row from the record of its skill.
    void InitStatText();

    /// The rows, gathered from the objects below at start.
    std::vector<engine::Ref<SkillText>> skillTexts;
    /// The player's experience records, filled at start (the stat block owns them).
    std::vector<const SkillExp*> skillExpList;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void FillList();
};

}  // namespace greyfen
