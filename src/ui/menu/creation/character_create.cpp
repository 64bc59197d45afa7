/*
 * Drives the creation of a character, from choosing a class to the change of scene. A choice in
 * the drop-down sets the current class, draws a default name and refreshes the labels; everything
 * later reads that class. On creation the name is checked, a record is built from the class and
 * the chosen looks, and it is saved before it becomes the current session and the first scene is
 * loaded. A refused name or a failed save stops this with a message and leaves the panel open.
 */
#include "ui/menu/creation/character_create.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/engine.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_enums.h"
#include "model/stats/stat_modifier.h"
#include "ui/menu/creation/sprite_swaper.h"
#include "ui/tutorial/first_run_tutorial.h"
#include "world/locations/scene_transaction.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace greyfen {
namespace {

/// The equipment cells in their stored order: the kind of each cell.
constexpr std::array kEquipmentCells{
    EquipmentType::Helmet,     EquipmentType::Chest,          EquipmentType::Pants,          EquipmentType::MainWeapon,
    EquipmentType::MainWeapon, EquipmentType::AdditiveWeapon, EquipmentType::AdditiveWeapon, EquipmentType::Detector,
    EquipmentType::Artifact,   EquipmentType::Artifact,       EquipmentType::Artifact,       EquipmentType::Artifact,
    EquipmentType::Artifact,   EquipmentType::Artifact,       EquipmentType::Backpack,       EquipmentType::Grenade,
    EquipmentType::Talisman,   EquipmentType::Talisman};

/// Default names are drawn again while they are taken; after this many draws the last one stands, and the
/// name check refuses it when the player creates.
constexpr int kDefaultNameDraws = 20;

/// The whole base value of the first of the item's own modifiers on that stat, or 0.
int ArmorOf(const WearableItem& item, StatType stat) {
    // A matching entry whose modifier is null is passed over and the search goes on. The cast cuts
    // the fraction off, so 12.9 gives 12.
    for (const auto& modifier : item.additiveMods)
        if (modifier.statType == stat && modifier.modifier) return static_cast<int>(modifier.modifier->BaseValue);
    return 0;
}

// The four values in the order in which the item and equipment records take them; ArmorsOf fills
// them by position, so both orders must change together.
struct Armors {
    int phys = 0, chem = 0, rad = 0, psi = 0;
};

Armors ArmorsOf(const WearableItem& item) {
    return {ArmorOf(item, StatType::PhysArmor), ArmorOf(item, StatType::ChemicalArmor),
            ArmorOf(item, StatType::RadArmor), ArmorOf(item, StatType::PsiArmor)};
}

// A label is two lines laid over each other: the name on the left, the value on the right.
std::string AttributeLabel(std::string_view key, int value) {
    return fmt::format("<line-height=0><align=left>{}:\n</line-height><color=green><align=right>{}</color>\n",
                       L::Localize(key), value);
}

// A skill is shown as current/max, and the pair turns green once the maximum reaches 100, whatever
// the current value is: 10/100 is green, 90/99 is not. The closing tag depends on the same flag as
// the opening one.
std::string SkillLabel(std::string_view key, const MinMaxValue& skill) {
    const bool mastered = skill.MaxValue >= 100;
    std::string text = "<line-height=0><align=left>" + L::Localize(key) + ":\n</line-height>";
    if (mastered) text += "<color=green>";
    text += fmt::format("<align=right>{}/{}", skill.CurrentValue, skill.MaxValue);
    if (mastered) text += "</color>";
    return text + "\n";
}

std::string NumberLine(std::string_view key, std::string_view value) {
    return L::Localize(key) + ": " + std::string(value) + "\n";
}

void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// All references are optional, so the code tests each before use and a scene may leave out parts
// of the panel.
void CharacterCreate::Describe(engine::Schema<CharacterCreate>& schema) {
    schema.Optional("atributesText", &CharacterCreate::atributesText);
    schema.Optional("perksText", &CharacterCreate::perksText);
    schema.Optional("characterNameIPF", &CharacterCreate::characterNameIPF);
    schema.Optional("characterNameText", &CharacterCreate::characterNameText);
    schema.Optional("head", &CharacterCreate::head);
    schema.Optional("body", &CharacterCreate::body);
    schema.Optional("hands", &CharacterCreate::hands);
    schema.Optional("legs", &CharacterCreate::legs);
    schema.Optional("firstColumn", &CharacterCreate::firstColumn);
    schema.Optional("secondColumn", &CharacterCreate::secondColumn);
    schema.Optional("classDatas", &CharacterCreate::classDatas);
    schema.Optional("classDescription", &CharacterCreate::classDescription);
    schema.Optional("className", &CharacterCreate::className);
    schema.Optional("classDropdown", &CharacterCreate::classDropdown);
    schema.Optional("nameMessage", &CharacterCreate::nameMessage);
    schema.Action("OnDropDownValueChanged", &CharacterCreate::OnDropDownValueChanged);
    schema.Action("OnValueChanged_CharacterNameIPF", &CharacterCreate::OnValueChanged_CharacterNameIPF);
    schema.Action("OnClick_CreateCharacter", &CharacterCreate::CreateCharacter);
}

// Any of these may be null. Without the asset store only authored classes are offered, without the
// settings the tutorial mark is skipped, and a missing scene switcher is looked up at creation.
void CharacterCreate::Inject(engine::Container& context) {
    _sceneTransaction = context.TryResolve<SceneTransaction>();
    assets_ = context.TryResolve<engine::AssetStore>();
    settings_ = context.TryResolve<engine::SettingsStore>();
}

void CharacterCreate::OnCreate() {
    // Authored classes win; the store is asked only when the list is empty.
    if (classDatas.empty() && assets_) classDatas = ClassData::LoadAll(*assets_);
    if (classDropdown) {
        std::vector<std::string> options;
        // An option's index is the class's index in classDatas, which OnDropDownValueChanged
        // relies on. Both lists must keep the same order and length.
        for (const auto& classData : classDatas) options.push_back(L::Localize("ClassHero." + classData->className));
        classDropdown->SetOptions(std::move(options));
    }
}

// Each opening starts again at the first class. The drop-down is set silently and the handler
// called directly, so the panel is refilled even when the drop-down already stood at 0 or is
// absent.
void CharacterCreate::OnEnable() {
    if (classDropdown) classDropdown->SetValueWithoutNotify(0);
    OnDropDownValueChanged(0);
}

// Null clears the class but leaves the old description on screen; without a class
// OnClick_CreateCharacter does nothing. The description's key is the name's key with "Des" added.
void CharacterCreate::SetCurrentClassSelected(std::shared_ptr<const ClassData> value) {
    _currentClass = std::move(value);
    if (!_currentClass) return;
    const std::string key = "ClassHero." + _currentClass->className;
    SetText(classDescription, "<color=yellow>" + L::Localize(key) + "</color> " + L::Localize(key + "Des"));
}

void CharacterCreate::OnDropDownValueChanged(int value) {
    // An index without a class changes nothing, so with an empty class list no class gets
    // selected. Past this check _currentClass is set, which DrawDefaultName and FillLabels need,
    // as they don't test it.
    if (value < 0 || value >= static_cast<int>(classDatas.size()) || !classDatas[static_cast<std::size_t>(value)])
        return;
    SetCurrentClassSelected(classDatas[static_cast<std::size_t>(value)]);
    // The default name is drawn before the name is refreshed, because the refresh shows it when
    // the field is empty. In the other order the label would keep the previous class's name.
    DrawDefaultName();
    OnValueChanged_CharacterNameIPF(characterNameIPF ? characterNameIPF->Text() : std::string());
    FillLabels();
    const auto [first, second] = DerivedNumbers(_currentClass->stats);
    SetText(firstColumn, first);
    SetText(secondColumn, second);
}

void CharacterCreate::DrawDefaultName() {
    for (int draw = 0; draw < kDefaultNameDraws; ++draw) {
        defaultName = _currentClass->className + std::to_string(engine::Random::Shared().Range(100, 9999));
        // The same check is made again at creation, so a name accepted here is still tested
        // against the saves of that moment.
        if (SaveLoad::CheckCharacterName(defaultName).Ok()) return;
    }
}

void CharacterCreate::OnValueChanged_CharacterNameIPF(const std::string& newValue) {
    if (characterNameText) {
        characterNameText->SetLiteral(true);  // what a player types is shown as it stands
        characterNameText->SetText(newValue.empty() ? defaultName : newValue);
    }
    // Any edit clears the last refusal; the name is not checked while typing, only at creation.
    ShowNameProblem("");
}

// The labels are matched by position, so the order of these arrays must follow the order of
// atributesText and perksText. A missing label is skipped without moving the others, and rows
// beyond the end of the list are not shown.
void CharacterCreate::FillLabels() {
    const SessionData::Stats& stats = _currentClass->stats;
    const std::array<std::pair<std::string_view, int>, 6> attributes{{{"DescWords.Vitality", stats.vitality},
                                                                      {"DescWords.Agility", stats.agility},
                                                                      {"DescWords.Perception", stats.perception},
                                                                      {"DescWords.Strength", stats.strength},
                                                                      {"DescWords.Intelligence", stats.intelligence},
                                                                      {"DescWords.Luck", stats.luck}}};
    // Pointers into the current class's stats, valid here because the class stays held for the
    // whole call.
    const std::array<std::pair<std::string_view, const MinMaxValue*>, 9> skills{
        {{"DescWords.Pistol", &stats.pistol},
         {"DescWords.Shotgun", &stats.shotgun},
         {"DescWords.Sniper", &stats.sniperRifle},
         {"DescWords.Melee", &stats.melee},
         {"DescWords.Automatic", &stats.automatic},
         {"DescWords.Explosive", &stats.explosion},
         {"DescWords.Medicine", &stats.medicine},
         {"DescWords.Craft", &stats.craft},
         {"DescWords.Trade", &stats.trade}}};
    std::size_t atrIndex = 0;
    for (const auto& [key, value] : attributes) {
        if (atrIndex < atributesText.size()) SetText(atributesText[atrIndex], AttributeLabel(key, value));
        ++atrIndex;
    }
    std::size_t i = 0;
    for (const auto& [key, skill] : skills) {
        if (i < perksText.size()) SetText(perksText[i], SkillLabel(key, *skill));
        ++i;
    }
}

// The factors for health, stamina, hunger and thirst must match those in BuildRecord, or a new
// character would start with other values than the panel showed. Vitality 5 gives 100 health, and
// agility 4 with luck 3 gives 14 stealth.
std::pair<std::string, std::string> CharacterCreate::DerivedNumbers(const SessionData::Stats& stats) {
    std::string first, second;
    first += NumberLine("DescWords.Health", std::to_string(stats.vitality * 20));
    first += NumberLine("DescWords.Stamina", std::to_string(stats.agility * 20));
    first += NumberLine("DescWords.Hunger", std::to_string(stats.vitality * 20));
    first += NumberLine("DescWords.Thirst", std::to_string(stats.vitality * 20));
    second += NumberLine("DescWords.MaxWeight", std::to_string(stats.strength * 5));
    second += NumberLine("DescWords.Stealth", std::to_string((stats.agility + stats.luck) * 2));
    // The sum is divided as a float, so that the fraction survives: vitality 5 and strength 5 give
    // 10 / 35, shown as 0.29.
    second += NumberLine("DescWords.Regeneration",
                         fmt::format("{:.2f}", static_cast<float>(stats.vitality + stats.strength) / 35.0f));
    // What a level-up grants, which is what the panel promises.
    second += NumberLine("DescWords.LvlPoints", std::to_string(stats.intelligence / 2 + 2));
    return {first, second};
}

// Follows the same rule as the name preview, so the character gets the name that the panel shows.
// Text made only of spaces counts as typed and goes to the name check.
std::string CharacterCreate::ChosenName() const {
    const std::string typed = characterNameIPF ? characterNameIPF->Text() : std::string();
    return typed.empty() ? defaultName : typed;
}

// An empty key clears the text and hides the message's object; any other key shows its
// translation. Without a message label a refusal still holds, it is just not displayed.
void CharacterCreate::ShowNameProblem(std::string_view reasonKey) {
    if (!nameMessage) return;
    nameMessage->SetText(reasonKey.empty() ? std::string() : L::Localize(reasonKey));
    nameMessage->Owner().SetActive(!reasonKey.empty());
}

SessionData::EquipmentList CharacterCreate::BuildEquipment(const ClassData& classData) {
    // Cells start out empty and keep their position, so the list always has 18 entries, however
    // few items the class wears.
    std::vector<std::optional<SessionData::EquipmentData>> cells(kEquipmentCells.size());
    for (const auto& item : classData.equipment) {
        if (!item) continue;
        // Each worn item takes the first free cell of its kind, so that the loader, which places by cell,
        // puts it where it belongs.
        bool placed = false;
        for (std::size_t cell = 0; cell < kEquipmentCells.size() && !placed; ++cell) {
            // Skips cells of another kind and those already taken. Two main weapons land in cells
            // 3 and 4; a third finds none, is logged and left out of the record.
            if (kEquipmentCells[cell] != item->EquipmentType() || cells[cell]) continue;
            const Armors armors = ArmorsOf(*item);
            const int durability = static_cast<int>(item->MaxDurability);
            // The full durability is passed twice, and the kind of the item is stored beside its
            // cell.
            cells[cell] = SessionData::EquipmentData(item->ID(), static_cast<int>(item->EquipmentType()), durability,
                                                     static_cast<int>(item->rarityType), armors.phys, armors.chem,
                                                     armors.rad, armors.psi, durability, item->Signature);
            placed = true;
        }
        if (!placed)
            engine::Log::Warning("[CharacterCreate] class {}: no free cell for the worn item {}", classData.className,
                                 item->ID());
    }
    return cells;
}

SessionData CharacterCreate::BuildRecord(const ClassData& classData, std::string name, SessionData::DefaultSkin skin) {
    SessionData record;
    record.CharacterName = std::move(name);
    record.defaultSkin = skin;
    // The class's stats are copied first and then adjusted in the record. Copying later would
    // overwrite the class name and the current values set below.
    record.stats = classData.stats;
    SessionData::Stats& stats = record.stats;
    stats.Class = classData.className;
    stats.CurrentRadiation = 0;
    // The current values are worked out from the attributes, not taken from the class, and use the
    // same factors as DerivedNumbers.
    stats.CurrentHealth = stats.vitality * 20;
    stats.CurrentStamina = stats.agility * 20;
    stats.CurrentThirst = stats.vitality * 20;
    stats.CurrentHunger = stats.vitality * 20;

    // Creates the list even when the class brings no items, so the record holds an empty inventory
    // rather than none.
    record.inventory.emplace();
    for (const auto& entry : classData.inventory) {
        if (!entry.Item) continue;
        const Item& item = *entry.Item;
        const int rarity = static_cast<int>(item.rarityType);
        // A starting count above what one cell holds is stored as full stacks and the rest, as the bag would
        // hold it: the loader puts each entry into one cell.
        const int perCell = std::max(item.maximumStacks, 1);
        // With 70 pieces and 30 per cell, the entries hold 30, 30 and 10. A count of 0 or less
        // adds no entry.
        for (int left = entry.Count; left > 0; left -= perCell) {
            const int count = std::min(left, perCell);
            // The pointer cast gives null for an item that can't be worn; such an item is stored
            // with its own durability, an empty signature and zero armour.
            if (const auto* wearable = dynamic_cast<const WearableItem*>(&item)) {
                const Armors armors = ArmorsOf(*wearable);
                const int durability = static_cast<int>(wearable->MaxDurability);
                record.inventory->emplace_back(SessionData::ItemData(item.ID(), count, durability, rarity,
                                                                     wearable->Signature, armors.phys, armors.chem,
                                                                     armors.rad, armors.psi, durability));
            } else {
                record.inventory->emplace_back(
                    SessionData::ItemData(item.ID(), count, item.CurrentDurabilityToSave, rarity, "", 0, 0, 0, 0, 0));
            }
        }
    }
    record.equipment = BuildEquipment(classData);
    return record;
}

// Returns false when no class is selected, the name is refused or the save fails; in these cases
// neither the current session nor the scene changes.
bool CharacterCreate::OnClick_CreateCharacter() {
    if (!_currentClass) return false;
    const std::string name = ChosenName();
    const CharacterNameCheck check = SaveLoad::CheckCharacterName(name);
    if (!check.Ok()) {
        ShowNameProblem(check.ReasonKey());
        return false;
    }
    SessionData::DefaultSkin skin;
    // An absent look chooser counts as skin 0.
    skin.HeadId = head ? head->SkinId() : 0;
    skin.HandsId = hands ? hands->SkinId() : 0;
    skin.BodyId = body ? body->SkinId() : 0;
    skin.LegsId = legs ? legs->SkinId() : 0;
    auto record = std::make_shared<SessionData>(BuildRecord(*_currentClass, name, skin));
    // Read before the save, so that the answer describes the characters known before this one.
    const bool otherCharacters = !LoadResources::LoadedCharactersData().empty();
    // Only SaveError is turned into a message here; any other exception passes to the caller. The
    // steps after this block rely on the record having been stored.
    try {
        SaveLoad::CreateNewSave(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("[CharacterCreate] {}", error.what());
        ShowNameProblem("DescWords.SaveFailed");
        return false;
    }
    if (settings_) FirstRunTutorial::MarkFirstCharacter(*settings_, otherCharacters);
    // The session is set before the scene change is requested, so that the new scene can find its
    // character.
    LoadResources::SetCurrentSessionData(record);
    // The project's installer binds the one scene switcher; a panel outside it finds it among the scenes.
    SceneTransaction* transaction = _sceneTransaction
                                        ? _sceneTransaction
                                        : engine::Engine::Current().Scenes().FindComponent<SceneTransaction>(true);
    // Without a scene switcher the panel stays where it is, yet the result is still true, since
    // the character has been saved.
    if (transaction) transaction->LoadScene(std::string(kFirstScene));
    return true;
}

}  // namespace greyfen
