#include "ui/labels/online_entity_info_label.h"

#include "core/helpers/rounding.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "ui/labels/level_text.h"

namespace greyfen {

void OnlineEntityInfoLabel::Describe(engine::Schema<OnlineEntityInfoLabel>& schema) {
    schema.Optional("nameText", &OnlineEntityInfoLabel::nameText);
    schema.Optional("levelText", &OnlineEntityInfoLabel::levelText);
    schema.Optional("character", &OnlineEntityInfoLabel::character);
    schema.Remote("SyncText", &OnlineEntityInfoLabel::SyncTextFromOwner);
}

void OnlineEntityInfoLabel::OnEnable() {
    if (character) SetText(*character);
}

void OnlineEntityInfoLabel::SetText(Character& unit) {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    const std::string name = stats->Name();
    const int level = TruncateToInt(stats->Level()->Value());
    const engine::RoomService* rooms = engine::RoomService::Find();
    // Connected but outside a room (in the lobby) there is nobody to tell: the label writes its own texts.
    if (!rooms || !rooms->InRoom()) {
        SyncText(name, level);
        return;
    }
    engine::NetworkView* view = Owner().GetComponent<engine::NetworkView>();
    if (!view) {
        if (nameText) nameText->SetText({});
        if (levelText) levelText->SetText({});
        return;
    }
    const engine::NetworkView* characterView = unit.Owner().GetComponent<engine::NetworkView>();
    if (characterView && characterView->IsMine())
        view->Call("SyncText", engine::protocol::CallTarget::allBuffered, name, level);
}

void OnlineEntityInfoLabel::SyncTextFromOwner(const std::string& name, int lvl, const engine::CallInfo& info) {
    // Only the character's owner speaks for its name and level.
    if (info.view && info.sender != 0 && info.sender != info.view->OwnerNumber()) return;
    SyncText(name, lvl);
}

void OnlineEntityInfoLabel::SyncText(const std::string& name, int lvl) {
    if (nameText) nameText->SetText(name);
    if (levelText) levelText->SetText(PlayerLevelText(lvl));
}

}  // namespace greyfen
