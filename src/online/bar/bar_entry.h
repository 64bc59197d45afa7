#pragma once

#include "online/bar/bar_door.h"

namespace greyfen {

class Character;
class DialogueBubbleNPC;

/// The bar's entrance in a sector: it lets in only a player who is offline, owns at least 50000 rubles and
/// has reached level 30 (nothing is paid); a refusal is spoken by its two doormen or written in the game log.
class BarEntry final : public BarDoor {
public:
    static void Describe(engine::Schema<BarEntry>& schema);

    static constexpr float kMinRubles = 50000;
    static constexpr int kMinLevel = 30;
    static constexpr float kReadySeconds = 4;
    static constexpr float kRefusalSeconds = 4;

    /// The money refusal and the level refusal.
    engine::Ref<DialogueBubbleNPC> connectedBubbleDialogue;
    engine::Ref<DialogueBubbleNPC> connectedBubbleDialogue2;

    void Use(Character* sender) override;

protected:
    void OnCreate() override;

private:
    bool entering_ = false;
};

}  // namespace greyfen
