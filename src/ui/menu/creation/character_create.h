#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "player/classes/class_data.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class Dropdown;
class SettingsStore;
class TextField;
class UiText;
}  // namespace engine

namespace greyfen {

class LegSwaper;
class SceneTransaction;
class SpriteSwaper;

/// The menu's creation panel: a class from the drop-down with its description and numbers, four look
/// choosers, a name (typed, or the default one shown), and the button that creates the character and goes
/// to the first sector.
class CharacterCreate final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterCreate>& schema);

    /// The scene that a new character starts in.
    static constexpr std::string_view kFirstScene = "Sector13";

    std::vector<engine::Ref<engine::UiText>> atributesText;  ///< six
    std::vector<engine::Ref<engine::UiText>> perksText;      ///< nine
    std::string defaultName;
    engine::Ref<engine::TextField> characterNameIPF;
    engine::Ref<engine::UiText> characterNameText;
    engine::Ref<SpriteSwaper> head;
    engine::Ref<SpriteSwaper> body;
    engine::Ref<SpriteSwaper> hands;
    engine::Ref<LegSwaper> legs;
    engine::Ref<engine::UiText> firstColumn;
    engine::Ref<engine::UiText> secondColumn;
    /// The classes in the order of the drop-down; when none are authored, every class of "classes/".
    std::vector<std::shared_ptr<const ClassData>> classDatas;
    engine::Ref<engine::UiText> classDescription;
    engine::Ref<engine::UiText> className;
    engine::Ref<engine::Dropdown> classDropdown;  ///< filled with the classes' shown names
    engine::Ref<engine::UiText> nameMessage;      ///< why a name is refused; empty while it is fine

    const std::shared_ptr<const ClassData>& CurrentClassSelected() const { return _currentClass; }
    void SetCurrentClassSelected(std::shared_ptr<const ClassData> value);

    void OnDropDownValueChanged(int value);
    void OnValueChanged_CharacterNameIPF(const std::string& newValue);
    /// Creates the character and starts the change to the first sector; a refused name shows its reason and
    /// creates nothing. True when the character was created.
    bool OnClick_CreateCharacter();
    void CreateCharacter() { OnClick_CreateCharacter(); }

    /// The record of a new character of a class with the given name and looks, as it is stored.
    static SessionData BuildRecord(const ClassData& classData, std::string name, SessionData::DefaultSkin skin);
    /// The equipment list of a new record: one entry per equipment cell in the stored order, each worn item at
    /// a cell of its kind, null elsewhere.
    static SessionData::EquipmentList BuildEquipment(const ClassData& classData);
    /// The texts of the derived numbers: the first column (health, stamina, hunger, thirst) and the second
    /// (weight, stealth, regeneration, level points).
    static std::pair<std::string, std::string> DerivedNumbers(const SessionData::Stats& stats);

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void FillLabels();
    void DrawDefaultName();
    std::string ChosenName() const;
    void ShowNameProblem(std::string_view reasonKey);

    std::shared_ptr<const ClassData> _currentClass;
    SceneTransaction* _sceneTransaction = nullptr;
    engine::AssetStore* assets_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
