#pragma once

#include <optional>
#include <string>

namespace greyfen {

class NPC;

/// The talk that the current main-quest step waits for: with whom, and which conversation of the quest's texts.
struct QuestTalk {
    /// "MainQuest." followed by the quest's id: the key under which the quest's conversations lie.
    std::string dialogueKey;
    int dialogueId = 0;
    /// The entity name of the NPC to be talked to.
    std::string npcEntityName;

    /// The key under which a quest's conversations lie.
    static std::string KeyOf(const std::string& questId) { return "MainQuest." + questId; }
    /// The talk of the current main quest's current step, or none when there is no current quest or its step
    /// is no unfinished talk.
    static std::optional<QuestTalk> Current();
    /// Whether the talk is with an NPC of this one's kind.
    bool IsWith(const NPC& npc) const;
};

}  // namespace greyfen
