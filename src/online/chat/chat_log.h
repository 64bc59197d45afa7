#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace greyfen {

/// The fading chat lines over the play field: each line fades in over 1 s, stays 2 s and fades out, on a text
/// object taken from a pool under this object (made from the authored template, grown on demand).
class ChatLog final : public engine::Component {
public:
    static void Describe(engine::Schema<ChatLog>& schema);

    static ChatLog* Instance();
    /// Shows a line, when the scene has a chat log.
    static void RegNewLog(const std::string& message);

    /// The template of one line: a UiText with a UiGroupAlpha.
    std::string textTemplate;
    int startPullSize = 10;
    float animationDuration = 1;
    float animationWaitInterval = 2;
    float delayBetweenMessages = 3;

    /// The lines on screen now, in the order they were started.
    std::vector<std::string> ShownLines() const;

protected:
    void OnCreate() override;

private:
    engine::Routine Player();
    engine::Routine Animate(engine::Ref<engine::SceneObject> line);
    engine::SceneObject* Take();

    std::deque<std::string> queue_;
    std::vector<engine::Ref<engine::SceneObject>> pool_;
    std::vector<engine::Ref<engine::SceneObject>> shown_;
    static inline engine::Ref<ChatLog> instance_;
};

}  // namespace greyfen
