#include "online/bar/bar_exit.h"

namespace greyfen {

void BarExit::Describe(engine::Schema<BarExit>& schema) { DescribeDoor(schema); }

void BarExit::Start() { StartRoutine(BecomeReady(kReadySeconds)); }

std::string BarExit::LocationKeyOf(std::string_view sceneName) {
    constexpr std::size_t kAt = 6;
    if (sceneName.size() < kAt) return std::string(sceneName);
    // Built from its two halves: an insert into the copy trips the optimiser's overlap warning.
    return std::string(sceneName.substr(0, kAt)) + "_" + std::string(sceneName.substr(kAt));
}

void BarExit::Use(Character*) {
    if (!isReady || isAlreadyUsed) return;
    isAlreadyUsed = true;
    StartTask(Transition(LocationKeyOf(moveToSceneName)));
}

}  // namespace greyfen
