#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class SceneObject;
class SettingsStore;
class UiText;
}  // namespace engine

namespace greyfen {

class CharacterInfoCardsContainer;
class PanelsController;
class SceneTransaction;

/// One character card of the menu: the character's doll, level and name, or the "create new" text of an
/// empty card. A tap plays the character, or opens the creation panel on an empty card.
class SessionInfoCard final : public engine::Component {
public:
    static void Describe(engine::Schema<SessionInfoCard>& schema);

    engine::Ref<engine::SceneObject> charInfoPanel;
    engine::Ref<engine::SceneObject> doll;  ///< the card's doll
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::SceneObject> createNewText;

    /// The shown record, or nullptr for an empty card.
    const std::shared_ptr<SessionData>& sessionData() const { return sessionData_; }
    /// Shows a record, or the empty state for nullptr; a changed record redresses the doll from bare.
    void SetSessionData(std::shared_ptr<SessionData> record);
    /// Raised after the shown record has changed (the doll's animation redoes its pose).
    engine::Event<SessionInfoCard&> OnSessionChanged;

    /// The card's tap.
    void OnClickEvent();
    /// Deletes the shown character's files and settings, then reloads the cards.
    void DeleteCharacterData();

    /// The settings keys that belong to one character (calendar, timed effects), which go with its files.
    static std::vector<std::string> CharacterSettingsKeys(std::string_view characterName);

protected:
    void Inject(engine::Container& context) override;

private:
    CharacterInfoCardsContainer* Container() const;
    PanelsController* Panels() const;
    SceneTransaction* Transaction() const;
    /// Whether a location of the content has this key. A stored key that names none (a sector since removed,
    /// or one still to come) would load a scene that does not exist, so such a character starts in the first
    /// sector, where the location manager then puts it.
    bool NamesLocation(std::string_view key) const;

    CharacterInfoCardsContainer* container_ = nullptr;
    PanelsController* panels_ = nullptr;
    SceneTransaction* sceneTransaction_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;
    engine::AssetStore* assets_ = nullptr;
    std::shared_ptr<SessionData> sessionData_;
};

}  // namespace greyfen
