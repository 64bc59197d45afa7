#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstddef>
#include <string>

namespace engine {
class NetworkView;
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// Three short coloured lines over the character's head (damage taken, health healed, experience gained),
/// each rising from `startPositionY` until it has climbed 5 units and then vanishing. In a room the owner of
/// the character sends each line to every player, itself included; offline it is shown here at once.
class CharacterLogText final : public engine::Component {
public:
    static void Describe(engine::Schema<CharacterLogText>& schema);

    /// The longest line shown, in characters; a longer one is cut.
    static constexpr std::size_t kMaxLineLength = 48;

    /// Listens to the character log while enabled: offline shows the line here; online only the view of the
    /// local character sends "SyncCharacterLog" (without the alpha) and the others ignore it.
    void ShowLog(const std::string& text, engine::Color color);
    /// Puts a line up on this client: the first free label, or the first one when all three rise.
    void SetLog(const std::string& text, engine::Color color);
    /// The remote call "SyncCharacterLog": the line at full opacity, as plain text of at most kMaxLineLength
    /// characters on one line.
    void SyncCharacterLog(const std::string& text, float r, float g, float b);

    /// The text as a peer's line is shown: control characters dropped, cut to kMaxLineLength characters.
    static std::string PlainLine(const std::string& text);

    engine::Ref<engine::UiText> logText, logText2, logText3;
    /// The character's network identity, found on this object or above it at start.
    engine::Ref<engine::NetworkView> netView;
    float startPositionY = 0;
    /// The height at which a rising line vanishes; each new line sets it for all of them.
    float endPositionY = 0;
    float speed = 2;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Rise(engine::Ref<engine::UiText> label, int offset);
    void SyncCharacterLogFromOwner(const std::string& text, float r, float g, float b, const engine::CallInfo& info);

    /// The rising of each label, in the order of the labels.
    engine::RoutineHandle risings_[3];
};

}  // namespace greyfen
