// The "bots" query: the armed bots of the loaded scenes, nearest to the local character first, with what they
// wear, carry and hold, and the grenades in flight.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/equipment_slot.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "npc/attacks/grenade.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/appearance/npc_customize.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/weapon_views/weapon_prefab.h"
#include "quests/fractions/fraction.h"
#include "world/units/entity.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace pilot {
namespace {

// Answers the "bots" query by walking the loaded scenes and turning each armed bot into one JSON
// object, with a count of grenades beside the list. AddBotQueries registers the handler, which
// gathers, filters and sorts; BotState collects one bot's data from the components on its object,
// and the helpers above it turn items, targets and equipment kinds into text. A bot may lack any
// of those components, so the pointers are checked before use and the gap shows as "", 0, false,
// null or an empty list.
std::string IdOf(const greyfen::Item* item) { return item ? item->ID() : ""; }

// A kind with no entry in the enum's name table gives "", which would then serve as its key in the
// JSON.
std::string KindOf(greyfen::EquipmentType kind) {
    for (const auto& [entry, name] : engine::EnumNames<greyfen::EquipmentType>::values)
        if (entry == kind) return name;
    return "";
}

// The target interface is cast across to the component that implements it, to reach its object. A
// null target, or one that is not a component, gives "".
std::string PathOf(const greyfen::ITarget* target) {
    const auto* unit = dynamic_cast<const engine::Component*>(target);
    return unit ? unit->Owner().Path() : "";
}

/// The faction of the unit that a target is, "" when it has none.
std::string FactionOf(const greyfen::ITarget* target) {
    const auto* unit = dynamic_cast<const greyfen::Entity*>(target);
    const auto faction = unit ? unit->Fraction() : nullptr;
    return faction ? faction->fractionName : "";
}

/// Per equipment kind that the doll draws, whether any of its renderers shows a sprite.
nlohmann::json DollState(const engine::SceneObject& object) {
    // Made an object from the start, so that a bot without a doll answers {} and not null.
    nlohmann::json doll = nlohmann::json::object();
    const auto* customize = object.GetComponentInChildren<greyfen::NPCCustomize>(true);
    if (!customize) return doll;
    for (const auto kind : {greyfen::EquipmentType::Helmet, greyfen::EquipmentType::Chest,
                            greyfen::EquipmentType::Pants, greyfen::EquipmentType::Backpack,
                            greyfen::EquipmentType::MainWeapon, greyfen::EquipmentType::AdditiveWeapon}) {
        const auto renderers = customize->GetRenderersByItemType(kind);
        // A kind without renderers is left out, so a missing key means that the doll does not draw
        // that kind, while false means that it has renderers and none shows a sprite.
        if (renderers.empty()) continue;
        doll[KindOf(kind)] = std::any_of(renderers.begin(), renderers.end(), [](const engine::SpriteRenderer* r) {
            return r && r->GetSprite() != nullptr;
        });
    }
    return doll;
}

nlohmann::json BotState(const greyfen::NPCBot& bot, glm::vec2 from) {
    const engine::SceneObject& object = bot.Owner();
    const auto* npc = object.GetComponent<greyfen::NPC>();
    const auto* equipment = object.GetComponent<greyfen::NPCEquipment>();
    // Health comes from the base stats, but regeneration and armour exist on the NPC's own stats
    // type; with stats of another type the cast gives null and both report 0.
    const greyfen::BaseStats* stats = npc ? npc->stats.Get() : nullptr;
    const auto* health = stats ? stats->Health() : nullptr;
    const auto* own = dynamic_cast<const greyfen::NPCStats*>(stats);
    const auto* hands = bot.weaponController.Get();
    const auto* rig = hands ? hands->WeaponPrefab.Get() : nullptr;
    const auto* animator = bot.animator.Get();
    const auto* observer = npc ? npc->TargetsObserver.Get() : nullptr;
    const auto faction = npc ? npc->Fraction() : nullptr;
    nlohmann::json worn = nlohmann::json::object();
    nlohmann::json items = nlohmann::json::array();
    nlohmann::json broken = nlohmann::json::array();
    if (equipment) {
        // Null cells are skipped. Should two cells share a kind, the later one replaces the
        // earlier in "worn", as the kind is the key. "broken" lists the kinds of cells whose item
        // is broken, not the items' ids.
        for (const auto& held : equipment->EquipmentSlots)
            if (const greyfen::EquipmentSlot* cell = held.Get()) {
                worn[KindOf(cell->equipmentType)] = IdOf(cell->GetItem().get());
                if (cell->GetItem() && cell->GetItem()->IsBroken) broken.push_back(KindOf(cell->equipmentType));
            }
        // An empty entry stays in the list as "", so the length matches the NPC's own item list.
        for (const auto& item : equipment->NpcItems) items.push_back(IdOf(item.get()));
    }
    const greyfen::ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    // The id packs the object's index into the upper 32 bits and its version into the lower: index
    // 3 with version 2 gives 3 * 4294967296 + 2 = 12884901890. The cast comes before the shift so
    // that the shift runs in 64 bits. Health is null when there is no health stat, which keeps
    // that apart from a bot at 0.
    return {{"path", object.Path()},
            {"id", (static_cast<std::uint64_t>(object.Id().index) << 32) | object.Id().version},
            {"faction", faction ? faction->fractionName : ""},
            {"position", nlohmann::json::array({object.Position().x, object.Position().y})},
            {"distance", glm::distance(object.Position(), from)},
            {"health", health ? nlohmann::json(health->CurrentValue()) : nlohmann::json(nullptr)},
            {"regen", own ? own->RegenValue : 0.0f},
            {"dead", npc && npc->IsDead},
            {"escaping", npc && npc->IsEscaping},
            {"weapon", IdOf(bot.CurrentWeapon.get())},
            {"held", rig ? rig->ID : ""},
            {"shooting", animator && animator->GetBool("IsShooting")},
            {"attackDistance", bot.AttackDistance},
            {"armour", own && own->physArmor ? own->physArmor->Value() : 0.0f},
            {"target", PathOf(target)},
            {"targetFaction", FactionOf(target)},
            {"worn", worn},
            {"broken", broken},
            {"doll", DollState(object)},
            {"items", items}};
}

}  // namespace

void Pilot::AddBotQueries() {
    AddQuery("bots", [](Pilot& pilot, const std::string&) {
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        // With no local character the distances are measured from the world's origin.
        const glm::vec2 from = local ? local->Owner().Position() : glm::vec2(0, 0);
        std::vector<nlohmann::json> bots;
        int grenades = 0;
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            // Skips both the bots and the grenades of a scene that is unloading.
            if (scene.Unloading()) continue;
            // The component and its object are checked separately, since a component can be on its
            // way out while its object stays.
            for (const greyfen::NPCBot* bot : scene.FindComponents<greyfen::NPCBot>(true))
                if (bot && !bot->Destroying() && !bot->Owner().Destroying()) bots.push_back(BotState(*bot, from));
            for (const greyfen::Grenade* grenade : scene.FindComponents<greyfen::Grenade>(true))
                if (grenade && !grenade->Owner().Destroying()) ++grenades;
        }
        // Nearest first, by the distance that BotState stored; the order of bots at equal
        // distances is not fixed.
        std::sort(bots.begin(), bots.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["distance"].get<float>() < b["distance"].get<float>();
        });
        return nlohmann::json{{"bots", bots}, {"grenades", grenades}};
    });
}

}  // namespace pilot
