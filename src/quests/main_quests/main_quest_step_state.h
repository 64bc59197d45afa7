#pragma once

#include <string>

namespace greyfen {

/// The state text of one quest step, as a step reports it when it changes.
struct MainQuestStepState {
    std::string state;
};

}  // namespace greyfen
