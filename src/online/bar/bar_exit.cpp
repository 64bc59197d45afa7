#include "online/bar/bar_exit.h"

namespace greyfen {

void BarExit::Describe(engine::Schema<BarExit>& schema) { DescribeDoor(schema); }

void BarExit::Start() { StartRoutine(BecomeReady(kReadySeconds)); }

std::string BarExit::LocationKeyOf(std::string_view sceneName) {
    std::string key(sceneName);
    constexpr std::size_t kAt = 6;
    if (key.size() >= kAt) key.insert(kAt, "_");
    return key;
}

void BarExit::Use(Character*) {
    if (!isReady || isAlreadyUsed) return;
    isAlreadyUsed = true;
    StartTask(Transition(LocationKeyOf(moveToSceneName)));
}

}  // namespace greyfen
