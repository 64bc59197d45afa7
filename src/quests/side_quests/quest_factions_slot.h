#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class Button;
class SettingsStore;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class CharacterInventory;
class QuestFactions;

/// One faction slot of the quest window: it shows its quest and whether it is complete, hands it in or deletes
/// it, and stores it (in the settings, and through the controller in the character's save record).
class QuestFactionsSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestFactionsSlot>& schema);

    /// The slot's id in the character's save record.
    int SlotId = 0;
    /// The quest it holds; empty while the slot is free.
    engine::Ref<QuestFactions> quest;
    /// The quest is complete, as of its last refresh (the stored name, "compl", is a word of the language).
    bool complete = false;
    bool save = true;
    bool load = true;
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::UiText> reward;
    engine::Ref<engine::UiText> desc0;
    engine::Ref<engine::UiText> progress0;
    engine::Ref<engine::UiText> desc1;
    engine::Ref<engine::UiText> progress1;
    /// The progress bars of the kills or captures and of the items to bring.
    engine::Ref<engine::UiImage> imageFill0;
    engine::Ref<engine::UiImage> imageFill1;
    engine::Ref<engine::Button> rewardBtn;
    engine::Ref<CharacterInventory> characterInventory;

    void Init(CharacterInventory* inventory);
    /// Holds a quest that has not been removed.
    bool HasQuest() const;
    /// Shows the quest, counts the items carried and decides whether it is complete.
    void UploadInfo();
    /// The items of the quest's item part that the character carries, at most as many as asked for.
    void CheckQuestTargetItem();
    /// Counts again what the quest needs; whether all of it is there now.
    bool IsCompleteNow();
    /// Hands the quest in when it is complete now: reputation +1, rubles, experience, and the items taken.
    /// Refused (and shown again) when something is short.
    void TakeReward();
    /// Asks before deleting.
    void ShowDeleteWarningMessage();
    /// Drops the quest: reputation -1.
    void ActuallyDeleteQuest();
    void Save();
    void Load();
    std::string SlotKey() const;
    /// Places a quest into the slot and shows it; the quest's object moves under the slot.
    void Hold(QuestFactions& held);

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;

private:
    engine::SettingsStore* Settings() const;
    CharacterInventory* Inventory() const;
    void Release(float delaySeconds);

    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
