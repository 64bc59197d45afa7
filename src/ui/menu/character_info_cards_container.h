#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace greyfen {

class SessionInfoCard;

/// The row of character cards of the menu: card i shows the i-th saved character, the others stay empty.
class CharacterInfoCardsContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterInfoCardsContainer>& schema);

    std::vector<engine::Ref<SessionInfoCard>> cards;  ///< in display order

    /// Fills the cards from the characters of the save folder, read again.
    void ReloadSessions();
    /// Sets whether the button of each card takes a finger.
    void ChangeInteractForCards(bool interact);
    /// Raises the row by 100 units (out of the way of the creation panel); ReturnToDefaultPosition lowers it.
    void Move();
    void ReturnToDefaultPosition();

protected:
    void OnEnable() override;
};

}  // namespace greyfen
