#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class UiText;
}  // namespace engine

namespace greyfen {

class Character;
class PlayerDeath;
class PlayerDeathCounter;

/// The respawn panel over a dead player: the countdown and the three ways back (an advertisement outside a
/// room, NEuro, the save point). One per scene.
class RespawnHandleUI : public engine::Component {
public:
    static void Describe(engine::Schema<RespawnHandleUI>& schema);

    static RespawnHandleUI* Instance() { return instance_.Get(); }

    engine::Ref<engine::UiText> counterText;
    int reviveCost = 100;
    std::vector<engine::Ref<engine::SceneObject>> children;
    engine::Ref<PlayerDeathCounter> counter;
    engine::Ref<PlayerDeath> playerDeath;
    engine::Ref<engine::SceneObject> buyNeuroTab;
    engine::Ref<engine::Button> reviveForAdButton;

    /// The wait between a completed advertisement and its revive.
    static constexpr double kAdReviveDelay = 1.0;

    void SetDeadCharacter(Character* character, PlayerDeathCounter* deathCounter, PlayerDeath* death);
    void ShowRespawnHandleUI();
    void HideRespawnHandleUI();
    void ShowButton();
    void HideButton();
    void AdvRespawn();
    void AdvRespawn2();
    void CashRespawn();
    void RegularRevive();
    void OpenPremShop();
    /// Shows the countdown again from its full length, and hides the notice of a refused payment.
    void ReactiveteCounter();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<> ReviveAfterAd();
    void Listen(bool on);
    /// The current location has a save point.
    static bool HasSaveZone();

    bool duplicate_ = false;
    static inline engine::Ref<RespawnHandleUI> instance_;
};

}  // namespace greyfen
