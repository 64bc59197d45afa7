/*
 * Shows short messages as lines that fade in, stay a while and fade out. RegNewLog queues a
 * message and starts a Player, which takes a line from the pool or creates one, sets its text and
 * leaves it to Animate; Animate returns the line to the pool at the end. Lines in the pool are
 * inactive, and shown_ holds those now being animated. Since the routines run across many frames,
 * they look a line up again after each wait in case it is gone.
 */
#include "online/chat/chat_log.h"

#include "engine/assets/instantiate.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_text.h"

#include <algorithm>

namespace greyfen {

namespace {

void SetAlpha(engine::SceneObject& line, float alpha) {
    if (auto* group = line.GetComponent<engine::UiGroupAlpha>()) group->SetAlpha(alpha);
}

/// Fades the line's alpha from `from` to `to` over `duration` game seconds.
engine::Routine Fade(engine::Ref<engine::SceneObject> line, float from, float to, float duration) {
    float passed = 0;
    while (passed < duration) {
        // Fading from 0 to 1 over 0.5 seconds, the alpha is 0.25 once 0.125 seconds have passed.
        if (engine::SceneObject* shown = line.Get()) SetAlpha(*shown, from + (to - from) * (passed / duration));
        co_await engine::NextFrame();
        passed += engine::Engine::Current().GetTime().deltaTime;
    }
    // Frames seldom land exactly on the duration, so the end value is set on its own; a duration
    // of 0 comes straight here.
    if (engine::SceneObject* shown = line.Get()) SetAlpha(*shown, to);
}

}  // namespace

void ChatLog::Describe(engine::Schema<ChatLog>& schema) {
    schema.Required("textTemplate", &ChatLog::textTemplate);
    schema.Optional("startPullSize", &ChatLog::startPullSize);
    schema.Optional("animationDuration", &ChatLog::animationDuration);
    schema.Optional("animationWaitInterval", &ChatLog::animationWaitInterval);
    schema.Optional("delayBetweenMessages", &ChatLog::delayBetweenMessages);
}

ChatLog* ChatLog::Instance() { return instance_.Get(); }

void ChatLog::RegNewLog(const std::string& message) {
    ChatLog* log = Instance();
    // Without an active log the message is dropped, not kept for later.
    if (!log || !log->Owner().ActiveInHierarchy()) return;
    log->queue_.push_back(message);
    log->StartRoutine(log->Player());
}

void ChatLog::OnCreate() {
    instance_ = this;
    for (int i = 0; i < startPullSize; ++i)
        if (engine::SceneObject* line = Take()) pool_.emplace_back(line);
}

engine::SceneObject* ChatLog::Take() {
    while (!pool_.empty()) {
        engine::Ref<engine::SceneObject> idle = pool_.back();
        pool_.pop_back();
        // Pooled lines whose object no longer exists are thrown away until a live one turns up.
        if (idle) return idle.Get();
    }
    try {
        engine::SceneObject& line = engine::Instantiate(textTemplate, Owner());
        // Hidden until Animate has made it transparent.
        line.SetActive(false);
        return &line;
    } catch (const std::exception& error) {
        engine::Log::Error("{}", std::string("The chat log has no line to show: ") + error.what());
        // The failure ends here: Player skips this message and goes on with the next.
        return nullptr;
    }
}

std::vector<std::string> ChatLog::ShownLines() const {
    std::vector<std::string> lines;
    for (const auto& line : shown_)
        if (const engine::SceneObject* object = line.Get())
            if (const auto* text = object->GetComponent<engine::UiText>()) lines.push_back(text->Text());
    return lines;
}

engine::Routine ChatLog::Player() {
    // Every call plays its own queue reader, so lines queued together show together.
    while (!queue_.empty()) {
        // Taken off the queue before any wait, so that readers running side by side don't play the
        // same message twice.
        const std::string message = std::move(queue_.front());
        queue_.pop_front();
        if (engine::SceneObject* line = Take()) {
            if (auto* text = line->GetComponent<engine::UiText>()) text->SetText(message);
            // Moved behind its siblings, since a reused line would otherwise keep its old place.
            line->SetSiblingIndex(Owner().ChildCount() - 1);
            // Not awaited, so the next message depends on delayBetweenMessages and not on the
            // length of the fade.
            StartRoutine(Animate(line));
        }
        co_await engine::Seconds(delayBetweenMessages);
    }
}

engine::Routine ChatLog::Animate(engine::Ref<engine::SceneObject> line) {
    if (!line) co_return;
    shown_.push_back(line);
    // Transparent before it is activated, or a reused line could flash up with its old alpha.
    SetAlpha(*line, 0);
    line->SetActive(true);
    co_await Fade(line, 0, 1, animationDuration);
    co_await engine::Seconds(animationWaitInterval);
    co_await Fade(line, 1, 0, animationDuration);
    // Done before the check below, so a line destroyed meanwhile leaves the list too.
    std::erase(shown_, line);
    if (engine::SceneObject* done = line.Get()) {
        // Deactivated before it joins the pool, where Take expects lines to be hidden.
        done->SetActive(false);
        pool_.push_back(line);
    }
}

}  // namespace greyfen
