#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

class PlayerStats;

/// The character summary of the windows: name, class, experience, level and both currencies, written each
/// time the summary is shown.
class InventoryCharacterInfo final : public engine::Component {
public:
    static void Describe(engine::Schema<InventoryCharacterInfo>& schema);

    /// Each of these may be left out.
    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> classText;
    engine::Ref<engine::UiText> expText;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> rubles;
    engine::Ref<engine::UiText> euro;
    engine::Ref<PlayerStats> playerStats;

    void Init(PlayerStats* stats);
    void SetInfo();

    /// The experience needed to leave a level.
    static int ExperienceToNextLevel(int level) { return level * 140 + 10; }
    /// A currency amount as shown: the sign, a space and the whole amount (truncated).
    static std::string MoneyText(std::string_view sign, float amount);

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;
};

}  // namespace greyfen
