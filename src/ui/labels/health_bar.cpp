#include "ui/labels/health_bar.h"

#include "core/helpers/rounding.h"
#include "engine/net/call_senders.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "npc/npc_stats.h"
#include "player/stats/base_stats.h"

#include <cmath>

namespace greyfen {

void HealthBar::Describe(engine::Schema<HealthBar>& schema) {
    schema.Optional("slider", &HealthBar::slider);
    schema.Optional("stats", &HealthBar::stats);
    schema.Optional("nameBar", &HealthBar::nameBar);
    schema.Optional("creatureLevel", &HealthBar::creatureLevel);
    schema.Remote("SetHealthRPC", &HealthBar::SetHealthFromController);
    schema.Remote("ToggleInfoLabel", &HealthBar::ToggleFromController);
}

void HealthBar::Start() {
    view_ = Owner().GetComponentInParent<engine::NetworkView>();
    // An NPC's block replaces its need at its own start, which may come after this one.
    if (auto* npc = dynamic_cast<NPCStats*>(stats.Get())) {
        npcStats_ = npc;
        npc->OnHealthReplaced.Add(this, &HealthBar::Rebind);
    }
    Bind();
}

void HealthBar::Bind() {
    Unbind();
    BaseStats* block = stats.Get();
    if (!block || !block->Health()) return;
    health_ = block->Health();
    SetMaxHealth(TruncateToInt(health_->maxValue().Value()));
    health_->OnCurrentValueChanged.Add(this, &HealthBar::SetHealth);
}

void HealthBar::Unbind() {
    // A replaced need is gone already, and with it its listeners.
    BaseStats* block = stats.Get();
    if (health_ && block && block->Health() == health_)
        health_->OnCurrentValueChanged.Remove(this, &HealthBar::SetHealth);
    health_ = nullptr;
}

void HealthBar::OnDestroy() {
    Unbind();
    if (NPCStats* npc = npcStats_.Get()) npc->OnHealthReplaced.Remove(this, &HealthBar::Rebind);
}

engine::NetworkView* HealthBar::RoomView() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->IsConnected()) return nullptr;
    return view_.Get();
}

void HealthBar::SetMaxHealth(int health) {
    if (!slider) return;
    slider->SetRange(0, static_cast<float>(health));
    slider->SetValue(static_cast<float>(health));
}

void HealthBar::SetHealth(StatsSystem::Requirement& health) {
    const float current = health.CurrentValue();
    if (engine::NetworkView* view = RoomView()) {
        // Only the copy that drives the creature speaks for its health: a late joiner's full copy must not
        // fill everybody's bar again. Hits and regeneration change it many times a tick; the latest counts.
        if (view->IsMine()) view->CallLatest("SetHealthRPC", current);
    } else {
        SetHealthRPC(current);
    }
    if (current > 0) {
        toldDead_ = false;
        return;
    }
    if (engine::NetworkView* view = RoomView()) {
        // The driver's copy alone tells the fall, as it tells the health: another copy's count of the same
        // hits may reach 0 before the creature has fallen. Once a fall: the room keeps the call for later
        // joiners, and a repeat hides nothing more.
        if (!view->IsMine()) return;
        if (!toldDead_) view->Call("ToggleInfoLabel", engine::protocol::CallTarget::allBuffered);
        toldDead_ = true;
    } else {
        ToggleInfoLabel();
    }
}

void HealthBar::SetHealthRPC(float health) {
    if (slider && std::isfinite(health)) slider->SetValue(health);
}

void HealthBar::SetHealthFromController(float health, const engine::CallInfo& info) {
    // The creature's owner, or the room's master that drives one whose owner is away, alone tells its health.
    if (engine::SentByController(info)) SetHealthRPC(health);
}

void HealthBar::ToggleFromController(const engine::CallInfo& info) {
    if (engine::SentByController(info)) ToggleInfoLabel();
}

void HealthBar::ToggleInfoLabel() {
    // Remote calls reach the components of the view's own object; a bar placed there hides its slider
    // rather than the creature.
    if (Owner().GetComponent<engine::NetworkView>()) {
        if (slider) slider->Owner().SetActive(false);
    } else {
        Owner().SetActive(false);
    }
    if (nameBar) nameBar->SetActive(false);
    if (creatureLevel) creatureLevel->SetActive(false);
}

}  // namespace greyfen
