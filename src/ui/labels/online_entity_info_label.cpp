#include "ui/labels/online_entity_info_label.h"

#include "core/helpers/rounding.h"
#include "engine/net/call_senders.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/stats/base_stats.h"
#include "player/stats/player_stats.h"
#include "ui/labels/level_text.h"
#include "world/units/entity.h"

namespace greyfen {

void OnlineEntityInfoLabel::Describe(engine::Schema<OnlineEntityInfoLabel>& schema) {
    schema.Optional("nameText", &OnlineEntityInfoLabel::nameText);
    schema.Optional("levelText", &OnlineEntityInfoLabel::levelText);
    schema.Optional("character", &OnlineEntityInfoLabel::character);
    schema.Remote("SyncText", &OnlineEntityInfoLabel::SyncTextFromOwner);
}

engine::NetworkView* OnlineEntityInfoLabel::FindView() const {
    return Owner().GetComponentInParent<engine::NetworkView>();
}

Character* OnlineEntityInfoLabel::Shown() const {
    if (character) return character.Get();
    const engine::SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponentInParent<Character>() : nullptr;
}

void OnlineEntityInfoLabel::Start() {
    pv = FindView();
    const engine::SceneObject* parent = Owner().Parent();
    if (parent && parent->GetComponentInParent<Character>())
        Owner().SetLocalPosition(Owner().LocalPosition() + glm::vec2(0, kRaiseOverCharacter));
}

void OnlineEntityInfoLabel::OnEnable() {
    if (Character* shown = Shown()) SetText(*shown);
}

void OnlineEntityInfoLabel::SetText(Entity& unit) {
    if (unit.IsNoticeBoard) return;
    const BaseStats* stats = unit.stats.Get();
    auto* player = dynamic_cast<Character*>(&unit);
    if (!stats && player) stats = PlayerStats::Instance();  // the local character before its stats are handed
    if (!stats) return;
    const std::string name = stats->Name();
    const auto levelStat = stats->Level();
    const int level = levelStat ? TruncateToInt(levelStat->Value()) : 1;

    const engine::RoomService* rooms = engine::RoomService::Find();
    // Connected but outside a room (in the lobby) there is nobody to tell: the label writes its own texts.
    if (!player || !rooms || !rooms->InRoom()) {
        SyncText(name, level);
        return;
    }
    pv = FindView();
    engine::NetworkView* view = pv.Get();
    if (!view) {
        if (nameText) nameText->SetText({});
        if (levelText) levelText->SetText({});
        return;
    }
    const engine::NetworkView* characterView = unit.Owner().GetComponent<engine::NetworkView>();
    // Buffered for later joiners; each sending replaces the last, which is all that a joiner needs to see.
    if (characterView && characterView->IsMine()) view->CallSuperseding("SyncText", name, level);
}

void OnlineEntityInfoLabel::SyncTextFromOwner(const std::string& name, int lvl, const engine::CallInfo& info) {
    // Only the character's owner speaks for its name and level.
    if (engine::SentByOwner(info)) SyncText(name, lvl);
}

void OnlineEntityInfoLabel::SyncText(const std::string& name, int lvl) {
    if (nameText) {
        // A name is what a player typed: it is drawn as it stands, never read as markup.
        nameText->SetLiteral(true);
        nameText->SetText(name);
    }
    if (levelText) levelText->SetText(PlayerLevelText(lvl));
}

}  // namespace greyfen
