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

class Quest;

/// One board slot of the quest window: it shows its quest, pays it out or deletes it, and stores it in the
/// settings under its parent's name, its own name and the character's name. The slot objects are named by their
/// number, which their label shows. While it holds no quest its object is hidden.
class QuestSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<QuestSlot>& schema);

    /// The quest it holds; empty while the slot is free.
    engine::Ref<Quest> quest;
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::UiText> desc;
    engine::Ref<engine::UiText> progress;
    engine::Ref<engine::UiText> reward;
    /// The progress bar, filled from 0 to 1.
    engine::Ref<engine::UiImage> imageFill;
    /// The hand-in button.
    engine::Ref<engine::Button> rewardBtn;
    /// Whether the slot writes its quest to the settings and reads it back.
    bool save = true;
    bool load = true;

    /// Holds a quest that has not been removed.
    bool HasQuest() const;
    /// Shows the quest (hides the slot without one).
    void UploadInfo();
    /// Pays the quest out: rubles (premium currency for an expensive order) and experience.
    void TakeReward();
    /// Drops the quest without reward.
    void DeleteQuest();
    void Save();
    void Load();
    /// The settings key: the parent's name, the slot's name and the current character's name.
    std::string SlotKey() const;
    /// Places a quest into the slot and shows it; the quest's object moves under the slot.
    void Hold(Quest& held);

protected:
    void Inject(engine::Container& container) override;
    void OnEnable() override;

private:
    engine::SettingsStore* Settings() const;
    void Release();

    engine::SettingsStore* settings_ = nullptr;
};

}  // namespace greyfen
