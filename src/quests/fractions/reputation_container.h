#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace greyfen {

class Character;

/// A thing in the world that the player can use to grow in the eyes of the Plant Authority and the Survey
/// Bureau: every use adds 1 to both, without limit. It stays where it is and can be used again; the change
/// reaches the save file with the next save of the player's data.
class ReputationContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<ReputationContainer>& schema) {
        schema.Optional("scanIcon", &ReputationContainer::scanIcon);
        schema.Optional("isTargeted", &ReputationContainer::isTargeted);
        schema.Optional("NotInterractable", &ReputationContainer::notInterractable_);
    }

    /// The two factions whose reputation the container raises.
    static constexpr std::string_view kRaisedFractions[] = {"Organization", "Scientists"};

    /// Adds 1 to the player's reputation entries of the two factions; nothing without player stats.
    void Use(Character* sender);
    bool IsAlive() const { return true; }
    int Priority() const { return 1; }
    const std::shared_ptr<const engine::Sprite>& InteractIcon() const { return scanIcon; }
    glm::vec2 GetPosition() const;
    bool IsTargeted() const { return true; }
    void SetIsTargeted(bool value) { isTargeted = value; }
    bool NotInterractable() const { return notInterractable_; }
    void SetNotInterractable(bool value) { notInterractable_ = value; }
    void OnSelected() {}
    void OnDeselected() {}
    void SecondAction() {}

    std::shared_ptr<const engine::Sprite> scanIcon;
    /// Stored only: the container is always a target.
    bool isTargeted = true;

private:
    bool notInterractable_ = false;
};

}  // namespace greyfen
