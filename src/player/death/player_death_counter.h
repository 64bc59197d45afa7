#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class NetworkView;
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class PlayerDeath;

/// The countdown over a dead character, on every client. It runs on real time, so a pause does not stop it;
/// when it runs out, the owner's client revives the player (the inventory goes into a pile) and every copy
/// empties and hides itself.
class PlayerDeathCounter : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerDeathCounter>& schema);

    float timeToRespawn = 30;
    float defaultTimeToRespawn = 30;
    engine::Ref<engine::UiText> text;
    double startTime = 0;
    /// Whole seconds left, as shown.
    int RemainedTime = 30;
    engine::Ref<PlayerDeath> playerDeath;
    /// The character's view, on which "DisableCounter" travels.
    engine::Ref<engine::NetworkView> pv;

    /// How long past the countdown's end the revive comes.
    static constexpr float kGrace = 0.5f;

    /// The end-of-countdown revive.
    void Revive();
    /// "DisableCounter": hides the countdown.
    void DisableCounter();
    /// Stops the countdown: in a room on every client, else here.
    void StopEverywhere();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    void DisableFromOwner(const engine::CallInfo& info);
    engine::NetworkView* View() const;
};

}  // namespace greyfen
