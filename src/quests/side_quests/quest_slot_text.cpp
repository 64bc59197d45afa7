/*
 * Builds the settings key and the display strings for quest slots and writes them to UI parts. The
 * functions keep no state: the caller passes in the quest's values, and localized words are looked
 * up on each call. Write and Fill skip a part that is not there, so a slot may lack some of its
 * texts or its bar.
 */
#include "quests/side_quests/quest_slot_text.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "core/text/localize.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include <algorithm>

namespace greyfen::quest_text {

// The pieces are joined without a separator, and a missing parent or session adds nothing: parent
// "Board", slot "3" and character "Max" give "Board3Max". Renaming one of these objects changes
// the key, and a quest stored under the old one is no longer found.
std::string SlotKey(const engine::SceneObject& slot) {
    const engine::SceneObject* parent = slot.Parent();
    const auto record = LoadResources::CurrentSessionData();
    return (parent ? parent->Name() : std::string()) + slot.Name() + (record ? record->CharacterName : std::string());
}

void Write(const engine::Ref<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* found = text.Get()) found->SetText(value);
}

void Fill(const engine::Ref<engine::UiImage>& bar, int current, int target) {
    // The casts keep the fraction, since 3 / 5 in whole numbers would be 0. So 3 of 5 fills 0.6,
    // and 7 of 5 is held at 1. The target test comes first to avoid dividing by zero.
    if (engine::UiImage* found = bar.Get())
        found->SetFillAmount(target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.F, 1.F)
                                        : 0.F);
}

std::string Progress(int current, int target) {
    return L::Localize("Quests.Progress") + ": " + std::to_string(current) + "/" + std::to_string(target);
}

std::optional<std::string> BoardDescription(QuestType type, int target, const std::string& name,
                                            const std::string& location) {
    const std::string count = std::to_string(target);
    // The colour argument brings its own leading space and opening tag, while the closing tag is
    // added here. With " <color=yellow>" and a target of 3 the count part reads "
    // <color=yellow>3</color>".
    auto kill = [&](const char* colour) {
        return L::Localize("Quests.Kill") + colour + count + "</color> <color=red>[" +
               L::Localize("Creatures." + name) + "]</color> ";
    };
    switch (type) {
        case QuestType::CreaturesKill:
            return kill(" <color=yellow>");
        case QuestType::CreaturesKillOnLocation:
            return kill(" <color=yellow>") + L::Localize("Quests.OnLocation") + " <color=yellow>[" +
                   L::Localize("Location." + location) + "]</color>.";
        case QuestType::ArtifactSearch:
            return "<color=red>[" + L::Localize("Artifact." + name) + "]</color> " + L::Localize("Quests.Find") +
                   " <color=yellow>" + count + "</color> ";
        case QuestType::ExpensiveOrder:
            return L::Localize("Quests.Find") + " <color=yellow>" + count + "</color> <color=red>[" +
                   L::Localize("Artifact." + name) + "]</color> ";
        case QuestType::StoryQuest:
            return kill(" <color=white>");
        // The two human-hunting kinds end here. UploadInfo leaves the slot's text untouched when
        // it gets no value.
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FactionDescription(QuestType type, int target, const std::string& name,
                                              const std::string& location) {
    const std::string count = std::to_string(target);
    // Built before the switch because both creature kinds start with it; the kind bound to a place
    // only adds the location.
    const std::string kill = L::Localize("Quests.Kill") + " <color=yellow>" + count + "</color> [<color=red>" +
                             L::Localize("Creatures." + name) + "</color>]";
    switch (type) {
        case QuestType::CreaturesKill:
            return kill;
        case QuestType::CreaturesKillOnLocation:
            return kill + " " + L::Localize("Quests.OnLocation") + " <color=yellow>[" +
                   L::Localize("Location." + location) + "]</color>.";
        case QuestType::ArtifactSearch:
        case QuestType::ExpensiveOrder:
            return L::Localize("Quests.Find") + " <color=yellow>" + count + "</color> [" +
                   L::Localize("Artifact." + name) + "]";
        // Unlike on the board, a story quest has no text here either and falls to this case with
        // the human-hunting kinds.
        default:
            return std::nullopt;
    }
}

}  // namespace greyfen::quest_text
