/*
 * Runs a practice target that takes hits and heals itself. Init gives the stat block a fixed
 * health maximum and starts the Tick routine, which keeps calling the health's tick method.
 * NPCGetDamage works out what a hit takes, lowers the health and passes the same figure to
 * ShowHit, which restarts the rising label.
 */
#include "player/combat/dummy.h"

#include "core/helpers/dice.h"
#include "core/helpers/rounding.h"
#include "engine/render/color.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "model/items/item_enums.h"
#include "model/items/wearable_item.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "quests/fractions/fraction.h"

#include <algorithm>
#include <string>

namespace greyfen {

void Dummy::Describe(engine::Schema<Dummy>& schema) {
    schema.Optional("npcStats", &Dummy::npcStats);
    schema.Optional("isTargeted", &Dummy::isTargeted);
    schema.Optional("fraction", &Dummy::fraction);
    schema.Optional("hitText", &Dummy::hitText);
    schema.Optional("hitRise", &Dummy::hitRise);
}

glm::vec2 Dummy::GetPosition() const { return Owner().Position(); }

void Dummy::Inject(engine::Container&) { Init(); }

void Dummy::OnCreate() {
    if (!npcStats) npcStats = Owner().GetComponent<NPCStats>();
    // The label stays hidden until Rise shows it for the first hit.
    if (engine::UiText* label = hitText.Get()) label->Owner().SetActive(false);
    Init();
}

void Dummy::Init() {
    NPCStats* block = npcStats.Get();
    // Both Inject and OnCreate call this, and the stat block may only be found in the later one.
    // The flag is set only once a block exists, so an early call without one can be repeated,
    // while a second full call cannot start another Tick.
    if (initialized || !block) return;
    initialized = true;
    block->Init("Target");
    StatsSystem::Attribute* levelStat = block->Level().get();
    auto maximum = std::make_unique<StatsSystem::FormulaStat>(
        [] { return kMaxHealth; }, std::initializer_list<StatsSystem::Attribute*>{levelStat});
    // The heal holds a Ref, not a bare pointer, so it does nothing once the stat block is gone.
    engine::Ref<NPCStats> owner = block;
    auto need = std::make_unique<StatsSystem::Requirement>("Health", engine::Color{1, 0, 0, 1}, *maximum, [owner] {
        if (NPCStats* stats = owner.Get())
            if (StatsSystem::Requirement* health = stats->Health()) health->ChangeCurrentValue(kTickHeal);
    });
    // The requirement refers to the maximum itself; moving the unique_ptr does not move that
    // object, so the reference holds. Health must be set before Tick starts, because Tick ends at
    // once when it finds none.
    block->SetHealth(std::move(maximum), std::move(need));
    StartRoutine(Tick());
}

engine::Routine Dummy::Tick() {
    while (true) {
        const NPCStats* block = npcStats.Get();
        StatsSystem::Requirement* health = block ? block->Health() : nullptr;
        if (!health) co_return;
        co_await engine::Seconds(health->TickRate());
        // The block is looked up again because it may have gone during the wait.
        if (const NPCStats* later = npcStats.Get(); later && later->Health() && later->Health()->OnTickMethod)
            later->Health()->OnTickMethod();
    }
}

void Dummy::NPCGetDamage(float damage) {
    NPCStats* block = npcStats.Get();
    StatsSystem::Requirement* health = block ? block->Health() : nullptr;
    if (!health) return;
    float taken = 0;
    if (Owner().GetComponent<NPCBot>()) {
        // Dressed as a bot, it lets its worn gear decide, as a bot's body does, always against a bullet.
        const NPCEquipment* equipment = Owner().GetComponent<NPCEquipment>();
        // An empty slot lets the full damage through.
        const auto through = [&](ItemType part) {
            const auto piece = equipment ? equipment->WornPiece(part) : nullptr;
            return piece ? static_cast<float>(piece->DamageControl(damage, DamageType::physical)) : damage;
        };
        if (Dice::Fortune(kHeadChance)) {
            taken = 2 * through(ItemType::Head);
        } else {
            // This roll comes only after the head roll failed, so legs are hit in 95% x 30% =
            // 28.5% of cases and the body in 66.5%.
            taken = through(Dice::Fortune(kLegsChance) ? ItemType::Legs : ItemType::Body);
        }
    } else {
        // With 10 damage, armour of 4 leaves 6, while armour of 15 gives -5, which becomes 1.
        taken = damage - (block->physArmor ? block->physArmor->Value() : 0.0f);
        if (taken < 0) taken = 1;  // armour blunts a hit, it never heals
    }
    health->SetCurrentValue(health->CurrentValue() - taken);
    ShowHit(taken);
}

void Dummy::ShowHit(float taken) {
    engine::UiText* label = hitText.Get();
    if (!label) return;
    label->SetText("-" + std::to_string(RoundToEvenInt(taken)));
    // A hit during the last rise stops it, so two routines never move the label together.
    if (hitRoutine) StopRoutine(hitRoutine);
    hitRoutine = StartRoutine(Rise(label->Owner()));
}

engine::Routine Dummy::Rise(engine::SceneObject& label) {
    engine::Ref<engine::SceneObject> shown = &label;
    // The resting place is stored at the first hit and reused. Otherwise a hit that interrupts a
    // rise halfway would start half of hitRise too high, and quick hits would push the label ever
    // further up.
    const glm::vec2 start = hitStart.value_or(label.LocalPosition());
    hitStart = start;
    label.SetLocalPosition(start);
    label.SetActive(true);
    constexpr float kRiseSeconds = 0.8f;
    float elapsed = 0;
    while (elapsed < kRiseSeconds) {
        co_await engine::NextFrame();
        // With no engine to give a frame time, the whole rise passes in one step, so the loop
        // still ends.
        elapsed += engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : kRiseSeconds;
        if (engine::SceneObject* object = shown.Get())
            object->SetLocalPosition(start + glm::vec2(0, hitRise * std::min(elapsed / kRiseSeconds, 1.0f)));
    }
    if (engine::SceneObject* object = shown.Get()) object->SetActive(false);
}

}  // namespace greyfen
