#pragma once

#include <string>
#include <utility>

namespace greyfen {

/// The saved progress of one quest step, as a step reports it when it changes.
struct MainQuestStepState {
    MainQuestStepState() = default;
    explicit MainQuestStepState(std::string text) : state(std::move(text)) {}

    std::string state;
};

}  // namespace greyfen
