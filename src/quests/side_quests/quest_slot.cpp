/*
 * Draws a held side quest into its slot's texts, bar and hand-in button, and keeps the settings
 * entry in step with it. Hold and Load bring a quest in; TakeReward and DeleteQuest end it through
 * Release. UploadInfo is the shared redraw and reads everything from the held quest, so it has to
 * run after each change to that quest. Save writes whatever the slot holds at that moment, which
 * is why it follows the change and never precedes it.
 */
#include "quests/side_quests/quest_slot.h"

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "player/stats/player_stats.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_slot_text.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace greyfen {

void QuestSlot::Describe(engine::Schema<QuestSlot>& schema) {
    schema.Optional("label", &QuestSlot::label);
    schema.Optional("desc", &QuestSlot::desc);
    schema.Optional("progress", &QuestSlot::progress);
    schema.Optional("reward", &QuestSlot::reward);
    schema.Optional("imageFill", &QuestSlot::imageFill);
    schema.Optional("rewardBtn", &QuestSlot::rewardBtn);
    schema.Optional("save", &QuestSlot::save);
    schema.Optional("load", &QuestSlot::load);
    schema.Action("TakeReward", &QuestSlot::TakeReward);
    schema.Action("DeleteQuest", &QuestSlot::DeleteQuest);
}

void QuestSlot::Inject(engine::Container& container) { settings_ = container.TryResolve<engine::SettingsStore>(); }

void QuestSlot::OnEnable() { UploadInfo(); }

engine::SettingsStore* QuestSlot::Settings() const {
    if (settings_) return settings_;
    // Used before the quest window was ever shown: it has not been injected yet.
    return Owner().ContextForInjection().TryResolve<engine::SettingsStore>();
}

// A set reference is not enough: a quest whose component or object is already being destroyed
// counts as gone, so a slot can be treated as free before the destruction has finished.
bool QuestSlot::HasQuest() const { return quest && !quest->Destroying() && !quest->Owner().Destroying(); }

std::string QuestSlot::SlotKey() const { return quest_text::SlotKey(Owner()); }

// Expects a free slot, as AddQuest ensures: the reference is overwritten without destroying a
// quest held before. The quest is stored at once, so it does not depend on a later save.
void QuestSlot::Hold(Quest& held) {
    Owner().SetActive(true);
    held.Owner().SetParent(&Owner(), false);
    quest = &held;
    UploadInfo();
    Save();
}

void QuestSlot::UploadInfo() {
    if (!HasQuest()) {
        Owner().SetActive(false);
        return;
    }
    const Quest& held = *quest;
    // The unfinished look is set first on each redraw, with progress shown and the button hidden,
    // and the completion check at the end swaps the two. A slot reused after a finished quest
    // therefore does not keep the old button.
    quest_text::Show(rewardBtn, false);
    quest_text::Show(progress, true);
    quest_text::Show(reward, true);
    // A slot object named "2" that holds a "Hunting" quest shows "2. " followed by the text for
    // "Quests.Name.Hunting".
    quest_text::Write(label, Owner().Name() + ". " + L::Localize("Quests.Name." + held.QuestNamekey));
    quest_text::Write(progress, quest_text::Progress(held.CurrentValue, held.TargetValue));
    quest_text::Fill(imageFill, held.CurrentValue, held.TargetValue);
    const bool premium = held.questType == QuestType::ExpensiveOrder;
    quest_text::Write(reward, "Exp:<color=cyan>" + std::to_string(held.rewardExp) +
                                  (premium ? "</color>  \u24C3:<color=yellow>" : "</color>  \u0E3F:<color=lime>") +
                                  std::to_string(held.rewardMoney) + "</color>");
    // Kinds without a board description give no value, and the text already in desc then stays.
    if (auto text =
            quest_text::BoardDescription(held.questType, held.TargetValue, held.TargetNamekey, held.LocationNamekey))
        quest_text::Write(desc, *text);
    if (held.IsComplete()) {
        quest_text::Show(rewardBtn, true);
        quest_text::Show(progress, false);
    }
}

void QuestSlot::Release() {
    if (HasQuest()) quest->Owner().Destroy();
    quest = nullptr;
}

void QuestSlot::TakeReward() {
    if (!HasQuest()) return;
    const Quest& held = *quest;
    if (PlayerStats* stats = PlayerStats::Instance()) {
        // Has to agree with the premium test in UploadInfo, or the slot would show one currency
        // and pay another.
        auto& money = held.questType == QuestType::ExpensiveOrder ? stats->NEuro : stats->Bruble;
        money.SetValue(money.Value() + static_cast<float>(held.rewardMoney));
        stats->SetExp(stats->Exp() + held.rewardExp);
    }
    // Release destroys the quest that held refers to, so the reward is read before this. Save then
    // finds no quest and removes the key, and the event goes out when the slot is already free.
    Release();
    Save();
    quest_text::Show(rewardBtn, false);
    Owner().SetActive(false);
    GlobalEvents::SendOnTaskChaged();
    SoundManager::PlaySound("Coins");
}

void QuestSlot::DeleteQuest() {
    SoundManager::PlaySound("Quest");
    Release();
    Save();
    GlobalEvents::SendOnTaskChaged();
    quest_text::Show(rewardBtn, false);
    Owner().SetActive(false);
    SoundManager::PlaySound("Sorry");
}

void QuestSlot::Save() {
    if (!save) return;
    engine::SettingsStore* settings = Settings();
    if (!settings) return;
    const std::string key = SlotKey();
    // A free slot deletes its key instead of storing an empty value, so a later Load does not
    // bring a paid or dropped quest back.
    if (HasQuest())
        settings->SetString(key, quest->ToJson().dump());
    else
        settings->DeleteKey(key);
}

void QuestSlot::Load() {
    if (load) {
        engine::SettingsStore* settings = Settings();
        const std::string key = SlotKey();
        if (settings && settings->HasKey(key)) {
            auto& made = Owner().CreateChild("Quest");
            auto& record = made.AddComponent<Quest>();
            try {
                record.FromJson(nlohmann::json::parse(settings->GetString(key)));
                // Reached only when parsing and reading both succeeded. On an exception the
                // half-made object is destroyed and the slot never refers to it.
                quest = &record;
            } catch (const std::exception& fault) {
                engine::Log::Warning("[QuestSlot] the stored quest {} cannot be read, the slot stays free: {}", key,
                                     fault.what());
                made.Destroy();
            }
        }
    }
    // Runs even when loading is switched off or nothing was stored, so that a free slot hides
    // itself.
    UploadInfo();
}

}  // namespace greyfen
