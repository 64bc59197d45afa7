#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "quests/side_quests/quest_type.h"

#include <optional>
#include <string>

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen::quest_text {

/// The settings key of a slot: its parent's name, its own name and the current character's name.
std::string SlotKey(const engine::SceneObject& slot);

template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* found = part.Get(); found && found->Owner().ActiveSelf() != shown) found->Owner().SetActive(shown);
}

void Write(const engine::Ref<engine::UiText>& text, const std::string& value);
/// Fills a bar to current / target (empty for a target of 0 or less).
void Fill(const engine::Ref<engine::UiImage>& bar, int current, int target);
/// "Progress: current/target".
std::string Progress(int current, int target);

/// What a board quest asks for; none for the kinds that keep the text they had.
std::optional<std::string> BoardDescription(QuestType type, int target, const std::string& name,
                                            const std::string& location);
/// What a faction quest asks for beside its items; none for the kinds that keep the text they had.
std::optional<std::string> FactionDescription(QuestType type, int target, const std::string& name,
                                              const std::string& location);

}  // namespace greyfen::quest_text
