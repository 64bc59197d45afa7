#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_text.h"

#include <deque>
#include <string>

namespace greyfen {

/// The on-screen log of the game scene: short rich-text lines that fade in over the HUD, stay a moment and fade
/// out, shown in a pool of reusable lines made from a template. Posting never fails for the caller: without a
/// local character, while its inventory loads, or without a log, the text is dropped. A log whose line template
/// is missing or broken says so once in the log file and drops every post.
class GameLog final : public engine::Installer {
public:
    static void Describe(engine::Schema<GameLog>& schema) {
        schema.Required("textPrefab", &GameLog::textPrefab);
        schema.Optional("startPullSize", &GameLog::startPullSize);
        schema.Optional("animationDuration", &GameLog::animationDuration);
        schema.Optional("animationWaitInterval", &GameLog::animationWaitInterval);
        schema.Optional("delayBetweenMessages", &GameLog::delayBetweenMessages);
    }

    std::string textPrefab;  ///< template path of one line; its root holds a UiText
    int startPullSize = 10;
    float animationDuration = 1;
    float animationWaitInterval = 2;
    float delayBetweenMessages = 3;

    /// The log of the current scene; nullptr outside the game scene.
    static GameLog* Instance() { return instance_.Get(); }
    static void SetInstance(GameLog* log) { instance_ = log; }

    /// Posts one line.
    static void RegNewLog(const std::string& message);

    /// Lines made so far, idle or busy.
    int LineCount() const { return lineCount_; }
    int IdleCount() const { return static_cast<int>(messageTextsPull.size()); }
    std::size_t QueuedCount() const { return messageQueue.size(); }

protected:
    void InstallBindings(engine::Container& context) override;
    void OnCreate() override;

private:
    /// A new hidden line, or nullptr when the template gives none (the log is inert from then on).
    engine::UiText* MakeLine();
    engine::Routine PlayQueue();
    void Animate(engine::UiText& line);

    std::deque<engine::Ref<engine::UiText>> messageTextsPull;
    std::deque<std::string> messageQueue;
    int lineCount_ = 0;
    bool inert_ = false;

    static inline engine::Ref<GameLog> instance_;
};

}  // namespace greyfen
