/*
 * Gives the stages of a main quest fixed numbers and pairs each with its text name; a stage added
 * to the enum needs its own row in the table.
 */
#pragma once

#include "engine/scene/schema.h"

#include <utility>

namespace greyfen {

/// Where a main quest stands. The numbers are stored in each quest's record.
enum class MainQuestState {
    // Renumbering these would make records already stored read as another stage.
    REQUIREMENTS_NOT_MET = 0,
    CAN_START = 1,
    IN_PROGRESS = 2,
    CAN_FINISH = 3,
    FINISHED = 4,
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::MainQuestState> {
    static constexpr const char* typeName = "MainQuestState";
    static constexpr std::pair<greyfen::MainQuestState, const char*> values[] = {
        {greyfen::MainQuestState::REQUIREMENTS_NOT_MET, "REQUIREMENTS_NOT_MET"},
        {greyfen::MainQuestState::CAN_START, "CAN_START"},
        {greyfen::MainQuestState::IN_PROGRESS, "IN_PROGRESS"},
        {greyfen::MainQuestState::CAN_FINISH, "CAN_FINISH"},
        {greyfen::MainQuestState::FINISHED, "FINISHED"},
    };
};
