/*
 * Each frame reads the enemy target that the active tool's character is observing, and moves its
 * own object beside it.
 */
#include "player/targets/targer_mark.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/targets/enemy_observe.h"

namespace greyfen {

void TargerMark::Start() {
    activeTool = ActiveTool::Singleton();
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

void TargerMark::Update() {
    // Tried again each frame while the reference is empty, as Start may have found no tool.
    if (!activeTool) activeTool = ActiveTool::Singleton();
    const ActiveTool* tool = activeTool.Get();
    if (!tool) return;
    const Character* character = tool->character.Get();
    const EnemyObserve* observer = character ? character->enemyObserve.Get() : nullptr;
    const ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    engine::SpriteRenderer* marker = spriteRenderer.Get();
    // A missing character or observer counts as no target; only the sprite is disabled, so the
    // object keeps its last position.
    if (!target) {
        if (marker) marker->SetEnabled(false);
        return;
    }
    if (marker) marker->SetEnabled(true);
    // With the default offset, a target at (3, 5) puts the marker at (2.8, 4.8).
    Owner().SetPosition(target->GetPosition() + offset);
}

}  // namespace greyfen
