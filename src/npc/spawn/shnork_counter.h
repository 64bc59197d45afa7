#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <functional>

namespace engine {
class UiText;
}

namespace greyfen {

class BigSnorkSpawnZone;
class NPC;

/// A snork kill counter on the HUD that switches the snork boss zone on at night once enough snorks died.
/// Nothing feeds it on its own (its death listener does nothing): a control adds to it.
class ShnorkCounter : public engine::Component {
public:
    static void Describe(engine::Schema<ShnorkCounter>& schema);

    engine::Ref<engine::UiText> shnorkCounter;
    int countShnorks = 0;
    bool areShnorksKilled = false;
    engine::Ref<BigSnorkSpawnZone> ShnorkolyutSpawner;
    /// Whether it is night; when not set, the game clock's last judgement (`GameTime.IsNight`, which only the
    /// developer's night switch turns on), and without a clock it is day.
    std::function<bool()> isNight;

    static constexpr int kKillsForBoss = 50;

    void AddToCounter();
    /// "Shnorks: " and the count.
    void UpdateText();
    void AddShnorkDead(NPC* npc);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace greyfen
