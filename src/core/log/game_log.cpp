/*
 * Queues posted texts and plays them on pooled text lines. RegNewLog appends a text and starts a
 * PlayQueue routine, which takes an idle line or makes one, hands it to Animate and waits before
 * the next text. The last step of Animate hides the line and puts it back into the pool. Once
 * MakeLine fails, inert_ stays set and later posts are dropped.
 */
#include "core/log/game_log.h"

#include "engine/animation/tween_system.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"
#include "inventory/inventory_system_controller.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <utility>

namespace greyfen {
namespace {

/// Whether a post may be shown now: a log exists and the local character stands ready.
bool CanPost() {
    const Character* character = PlayerFactory::LocalCharacter();
    if (!character) return false;
    // A character without an inventory controller passes; only a controller that is still loading
    // holds the post back.
    if (const InventorySystemController* controller = character->InventorySystemController.Get();
        controller && controller->IsLoading)
        return false;
    return GameLog::Instance() != nullptr;
}

}  // namespace

void GameLog::InstallBindings(engine::Container&) {}

void GameLog::OnCreate() {
    instance_ = this;
    // MakeLine sets inert_ when it fails, which ends the loop, so a bad template is logged once
    // and not startPullSize times.
    for (int i = 0; i < startPullSize && !inert_; ++i)
        if (engine::UiText* line = MakeLine()) messageTextsPull.emplace_back(*line);
}

void GameLog::RegNewLog(const std::string& message) {
    if (!CanPost()) return;
    GameLog& log = *Instance();
    if (log.inert_) return;
    log.messageQueue.push_back(message);
    // Each post starts a routine of its own. They share one queue, so a routine that finds it
    // empty just ends.
    log.StartRoutine(log.PlayQueue());
}

engine::UiText* GameLog::MakeLine() {
    try {
        engine::SceneObject& object = engine::Instantiate(textPrefab, Owner());
        auto* text = object.GetComponent<engine::UiText>();
        if (!text) {
            object.Destroy();
            // Caught just below, so a line without a UiText ends the same way as a failed
            // instantiation.
            throw engine::ContentError(textPrefab + ": the line of the game log holds no UiText");
        }
        object.SetActive(false);
        ++lineCount_;
        return text;
    } catch (const std::exception& error) {
        // Without lines the log shows nothing from now on, and the game goes on.
        engine::Log::Error("{} :: the game log has no lines: {}", LogName(), error.what());
        inert_ = true;
        messageQueue.clear();
        return nullptr;
    }
}

engine::Routine GameLog::PlayQueue() {
    while (!messageQueue.empty()) {
        std::string text = std::move(messageQueue.front());
        // The text leaves the queue before the wait below, so no other routine can show it again.
        messageQueue.pop_front();
        engine::UiText* line = nullptr;
        while (!line && !messageTextsPull.empty()) {
            line = messageTextsPull.front().Get();  // a line destroyed meanwhile is passed over
            messageTextsPull.pop_front();
        }
        if (!line) line = MakeLine();
        if (!line) co_return;
        line->Owner().SetSiblingIndex(Owner().ChildCount() - 1);  // the newest line comes last in the layout
        line->SetText(std::move(text));
        Animate(*line);
        // With the defaults a line is busy for 1 + 2 + 1 = 4 seconds and this routine's next text
        // comes after 3, so two lines overlap for a second.
        co_await engine::Seconds(delayBetweenMessages);
    }
}

void GameLog::Animate(engine::UiText& line) {
    line.Owner().SetActive(true);
    engine::TweenSystem& tweens = engine::TweenSystem::Of();
    // The steps below run later, when the line may be gone, so they hold a handle and test it
    // first.
    engine::Ref<engine::UiText> handle(line);
    auto alpha = [handle] { return handle ? handle->GetColor().a : 0.0f; };
    auto setAlpha = [handle](const float& value) {
        if (handle) handle->SetColor(handle->GetColor().WithAlpha(value));
    };
    engine::Sequence& sequence = tweens.NewSequence(line);
    sequence.Append(tweens.To<float>(line, alpha, setAlpha, 1.0f, animationDuration));
    sequence.AppendInterval(animationWaitInterval);
    sequence.Append(tweens.To<float>(line, alpha, setAlpha, 0.0f, animationDuration));
    engine::Ref<GameLog> self(this);
    sequence.AppendCallback([self, handle] {
        if (!handle) return;
        handle->Owner().SetActive(false);
        if (self) self->messageTextsPull.push_back(handle);
    });
}

}  // namespace greyfen
