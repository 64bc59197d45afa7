#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

/// The kinds of board and faction quests. The numbers are stored in slot records and save records.
enum class QuestType {
    CreaturesKill = 0,
    CreaturesKillOnLocation = 1,
    ArtifactSearch = 2,
    ExpensiveOrder = 3,
    StoryQuest = 4,
    HumansKill = 5,
    HumansKillOnLocation = 6,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::QuestType> {
    static constexpr const char* typeName = "QuestType";
    static constexpr std::pair<greyfen::QuestType, const char*> values[] = {
        {greyfen::QuestType::CreaturesKill, "CreaturesKill"},
        {greyfen::QuestType::CreaturesKillOnLocation, "CreaturesKillOnLocation"},
        {greyfen::QuestType::ArtifactSearch, "ArtifactSearch"},
        {greyfen::QuestType::ExpensiveOrder, "ExpensiveOrder"},
        {greyfen::QuestType::StoryQuest, "StoryQuest"},
        {greyfen::QuestType::HumansKill, "HumansKill"},
        {greyfen::QuestType::HumansKillOnLocation, "HumansKillOnLocation"},
    };
};
