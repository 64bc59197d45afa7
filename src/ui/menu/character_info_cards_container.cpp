/*
 * Keeps a row of menu cards in step with the save folder: each reload reads the records, hands
 * them to LoadResources and deals them to the cards by index. It also switches the cards' buttons
 * and shifts the whole row up and down.
 */
#include "ui/menu/character_info_cards_container.h"

#include "core/saves/load_resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ui/menu/session_info_card.h"

namespace greyfen {

void CharacterInfoCardsContainer::Describe(engine::Schema<CharacterInfoCardsContainer>& schema) {
    schema.Optional("cards", &CharacterInfoCardsContainer::cards);
    schema.Action("ReloadSessions", &CharacterInfoCardsContainer::ReloadSessions);
    schema.Action("ChangeInteractForCards", &CharacterInfoCardsContainer::ChangeInteractForCards);
    schema.Action("Move", &CharacterInfoCardsContainer::Move);
    schema.Action("ReturnToDefaultPosition", &CharacterInfoCardsContainer::ReturnToDefaultPosition);
}

void CharacterInfoCardsContainer::OnEnable() { ReloadSessions(); }

void CharacterInfoCardsContainer::ReloadSessions() {
    // The folder is read again: a deletion or a new character since the last reload shows at once.
    const auto records = LoadResources::LoadSessionsData();
    LoadResources::SetLoadedCharactersData(records);
    // With 2 records and 4 cards, cards 0 and 1 are filled while 2 and 3 get null; records past
    // the last card are not shown.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) cards[i]->SetSessionData(i < records.size() ? records[i] : nullptr);
}

void CharacterInfoCardsContainer::ChangeInteractForCards(bool interact) {
    for (const auto& card : cards)
        if (card)
            if (auto* button = card->Owner().GetComponent<engine::Button>()) button->SetInteractable(interact);
}

void CharacterInfoCardsContainer::Move() { Owner().SetPosition(Owner().Position() + glm::vec2(0, 100)); }

// Undoes exactly one Move: the shift is relative to the current position, so the two calls must
// come in pairs.
void CharacterInfoCardsContainer::ReturnToDefaultPosition() {
    Owner().SetPosition(Owner().Position() - glm::vec2(0, 100));
}

}  // namespace greyfen
