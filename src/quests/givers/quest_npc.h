#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"

#include <memory>

namespace greyfen {

class NPC;
class QuestsController;

/// Who gives side quests: a faction's quest giver, whose use opens his faction's dialogue, or a notice board
/// (no NPC), whose use offers a notice to take as a board quest.
class QuestNPC : public engine::Component, public IInteractable {
public:
    static void Describe(engine::Schema<QuestNPC>& schema);

    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;
    /// The icon of the interaction button.
    std::shared_ptr<const engine::Sprite> scanIcon;
    /// The scene's controller and the NPC of this object (or of its parent); found when not given.
    engine::Ref<QuestsController> questsController;
    engine::Ref<NPC> npc;
    /// Stored only: a quest giver is always a target.
    bool isTargeted = true;
    bool notInterractable = false;

    void Init(QuestsController* controller, NPC* unit);

    // IInteractable
    /// A quest giver opens his faction's dialogue; a board offers its notices.
    void Use(Character* sender) override;
    bool IsAlive() const override { return true; }
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return scanIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    /// The notice board's button: one board quest into a free slot, and word of it in the log; whether one was
    /// added.
    bool AddQuest();

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;

private:
    QuestsController* Controller() const;
    /// The authored button's action.
    void TakeNotice() { AddQuest(); }
};

}  // namespace greyfen
