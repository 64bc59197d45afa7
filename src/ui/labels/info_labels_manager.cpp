#include "ui/labels/info_labels_manager.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/trade/barman.h"
#include "inventory/trade/traider_npc.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "ui/labels/entity_info_label.h"
#include "world/units/entity.h"
#include "world/units/scene_units.h"

namespace greyfen {

void InfoLabelsManager::Describe(engine::Schema<InfoLabelsManager>& schema) {
    schema.Optional("offset", &InfoLabelsManager::offset);
    schema.Required("labelTemplate", &InfoLabelsManager::labelTemplate);
    schema.Optional("capacity", &InfoLabelsManager::poolCapacity_);
    schema.Optional("defaultCapacity", &InfoLabelsManager::poolDefaultCapacity_);
}

void InfoLabelsManager::Inject(engine::Container& container) {
    SceneUnits* units = container.TryResolve<SceneUnits>();
    if (!units) units = SceneUnits::Instance();
    Init(units, container);
}

void InfoLabelsManager::Init(SceneUnits* sceneUnits, engine::Container& container) {
    if (_units) {
        _units->OnAdd.Remove(this, &InfoLabelsManager::OnAdd);
        _units->OnRemoved.Remove(this, &InfoLabelsManager::OnRemoved);
    }
    _units = sceneUnits;
    _pool = PoolSettings(poolCapacity_, poolDefaultCapacity_);
    if (!_uis) {
        auto* assets = container.TryResolve<engine::AssetStore>();
        std::shared_ptr<const engine::Template> source;
        if (assets) source = engine::Template::Load(labelTemplate, *assets);
        auto& pool = Owner().AddComponent<UnitsObjectPool>();
        pool.Initialize(_pool, std::move(source), container);
        _uis = pool;
    }
    if (SceneUnits* units = _units.Get()) {
        units->OnAdd.Add(this, &InfoLabelsManager::OnAdd);
        units->OnRemoved.Add(this, &InfoLabelsManager::OnRemoved);
    }
}

void InfoLabelsManager::OnDestroy() {
    if (SceneUnits* units = _units.Get()) {
        units->OnAdd.Remove(this, &InfoLabelsManager::OnAdd);
        units->OnRemoved.Remove(this, &InfoLabelsManager::OnRemoved);
    }
}

bool InfoLabelsManager::CarriesOwnLabel(const Entity& unit) {
    // An NPC whose template shows its name or level over it needs no second label from the pool.
    const auto* npc = dynamic_cast<const NPC*>(&unit);
    if (!npc) return false;
    const auto* block = dynamic_cast<const NPCStats*>(npc->stats.Get());
    return npc->CreatureNameLabel || (block && block->levelText);
}

EntityInfoLabel* InfoLabelsManager::LabelOf(Entity* unit) const {
    if (!unit) return nullptr;
    const auto found = entityLabels.find(Key(unit->Id()));
    return found == entityLabels.end() ? nullptr : found->second.Get();
}

namespace {

/// The bartender is talked to through a part of his own, which carries the component.
bool IsBartender(const Entity& unit) { return unit.Owner().GetComponentInChildren<Barman>(true) != nullptr; }

}  // namespace

void InfoLabelsManager::OnAdd(Entity* unit) {
    if (!unit || IsBartender(*unit)) return;
    UnitsObjectPool* pool = _uis.Get();
    if (!pool || !pool->Pool()) return;
    if (LabelOf(unit)) return;  // the registry keeps no duplicates; neither do the labels
    if (CarriesOwnLabel(*unit)) return;
    EntityInfoLabel& label = pool->Pool()->Get();
    entityLabels[Key(unit->Id())] = label;

    engine::SceneObject& object = label.Owner();
    object.SetParent(&unit->Owner(), false);
    const bool trader = unit->Owner().GetComponent<TraiderNPC>() != nullptr;
    object.SetLocalPosition(trader ? kTraderOffset : offset);
    object.SetLocalScale({kLabelScale, kLabelScale});
    // A label served another unit before: none of its texts may stay (a notice board writes none, and an
    // offline player's label writes no faction).
    label.Clear();
    label.SetText(*unit);
}

void InfoLabelsManager::OnRemoved(Entity* unit) {
    if (!unit || IsBartender(*unit)) return;
    const auto found = entityLabels.find(Key(unit->Id()));
    if (found == entityLabels.end()) return;  // a unit that was listed before the manager came never got one
    EntityInfoLabel* label = found->second.Get();
    entityLabels.erase(found);
    if (UnitsObjectPool* pool = _uis.Get(); pool && label) pool->ReturnObjectToPool(label);
}

}  // namespace greyfen
