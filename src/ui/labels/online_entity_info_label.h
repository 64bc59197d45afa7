#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class Character;

/// The name and level label of a player character, held in step between the players of a room: the owner
/// sends them to everybody, later joiners included.
class OnlineEntityInfoLabel : public engine::Component {
public:
    static void Describe(engine::Schema<OnlineEntityInfoLabel>& schema);

    /// In a room, the owning client sends the name and level ("SyncText"); offline the texts are written here.
    void SetText(Character& character);
    /// The remote call "SyncText": writes the name and the coloured level.
    void SyncText(const std::string& name, int lvl);

    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<Character> character;

protected:
    void OnEnable() override;

private:
    void SyncTextFromOwner(const std::string& name, int lvl, const engine::CallInfo& info);
};

}  // namespace greyfen
