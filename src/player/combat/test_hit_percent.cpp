/*
 * Writes the current accuracy as a number next to the reticle on a fixed tick. Start fills the
 * references that were not authored, in an order where later ones depend on earlier ones, and
 * switches the object off for a character that is not the local player's. FixedUpdate then polls
 * the held weapon and the accuracy handler instead of listening for changes, so a weapon swap
 * shows at the next tick.
 */
#include "player/combat/test_hit_percent.h"

#include "core/helpers/rounding.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/combat/reticle.h"

#include <string>

namespace greyfen {

void TestHitPercent::Describe(engine::Schema<TestHitPercent>& schema) {
    schema.Optional("reticleTransform", &TestHitPercent::reticleTransform);
    schema.Optional("dollTransform", &TestHitPercent::dollTransform);
    schema.Optional("accuracyHandler", &TestHitPercent::accuracyHandler);
    schema.Optional("activeTool", &TestHitPercent::activeTool);
    schema.Optional("character", &TestHitPercent::character);
}

void TestHitPercent::Start() {
    // Placed on a character, it reads that character's hands, accuracy and reticle.
    if (!character) character = Owner().GetComponentInParent<Character>();
    if (!activeTool) activeTool = Owner().GetComponentInParent<ActiveTool>();
    if (!accuracyHandler) accuracyHandler = Owner().GetComponentInParent<AccuracyHandler>();
    // Needs the accuracy handler found just above, since the reticle is reached through it.
    if (const AccuracyHandler* accuracy = accuracyHandler.Get(); accuracy && !reticleTransform && accuracy->reticle)
        reticleTransform = &accuracy->reticle->Owner();
    if (const Character* own = character.Get(); own && !dollTransform) dollTransform = own->doll;
    // Leaves before the label is looked up; an unset label also makes FixedUpdate return at once.
    if (const Character* own = character.Get(); own && !own->IsMine()) {
        Owner().SetActive(false);
        return;
    }
    if (!text) text = Owner().GetComponentInChildren<engine::TextRenderer>(true);
    if (engine::TextRenderer* label = text.Get()) label->SetText("");
}

void TestHitPercent::FixedUpdate() {
    engine::TextRenderer* label = text.Get();
    if (!label) return;
    const ActiveTool* tool = activeTool.Get();
    const Weapon* weapon = tool ? tool->tool.get() : nullptr;
    const AccuracyHandler* accuracy = accuracyHandler.Get();
    // The text is blanked rather than the object disabled, so this tick keeps running and can
    // bring the number back.
    if (!weapon || !accuracy || dynamic_cast<const Detector*>(weapon) || weapon->WeaponType == WeaponType::Melee) {
        label->SetText("");
        return;
    }
    if (const engine::SceneObject* reticle = reticleTransform.Get()) {
        // The offset scales with the doll: a scale of 2.7 puts the label 1 to the right, and a
        // negative scale mirrors it to the left. Without a doll the scale counts as 1, about 0.37.
        const float dollScale = dollTransform ? dollTransform->LocalScale().x : 1.0f;
        label->Owner().SetPosition(reticle->Position() + glm::vec2(dollScale / 2.7f, 0.5f));
    }
    label->SetText(std::to_string(RoundToEvenInt(accuracy->CurrentAccuracy)));
}

}  // namespace greyfen
