#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class NetworkView;
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class Character;
class Entity;

/// The name and level label of a player character, held in step between the players of a room: the owner
/// sends them to everybody, later joiners included. It speaks through the network view of its own object or,
/// as the room service numbers only the root of the objects it makes, of the character above it.
class OnlineEntityInfoLabel : public engine::Component {
public:
    static void Describe(engine::Schema<OnlineEntityInfoLabel>& schema);

    /// In a room, the owning client of a character sends its name and level ("SyncText"); offline, and for
    /// any unit that is not a character, the unit's own name and level are written here. A notice board is
    /// skipped.
    void SetText(Entity& unit);
    /// The remote call "SyncText": writes the name, as it stands (no markup), and the coloured level.
    void SyncText(const std::string& name, int lvl);

    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> levelText;
    /// The character to show when enabled; the character above the label when none is authored.
    engine::Ref<Character> character;

    /// How far the label is raised when it starts under a player character.
    static constexpr float kRaiseOverCharacter = 0.9f;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void SyncTextFromOwner(const std::string& name, int lvl, const engine::CallInfo& info);
    engine::NetworkView* FindView() const;
    Character* Shown() const;

    engine::Ref<engine::NetworkView> pv;
};

}  // namespace greyfen
