#pragma once

namespace greyfen {
class Game;
}  // namespace greyfen

namespace pilot {

/// Pictures of the doll's art put together on a plain rig (the joints of the doll sheet, standing still): every
/// base skin choice, and the doll in a full kit of each rarity, so that sizes, joints and layers can be looked
/// over side by side.
class DollArtShowcase {
public:
    explicit DollArtShowcase(greyfen::Game& game) : game_(game) {}

    /// Four dolls, the base skin choice i on doll i (head, body, hands and legs alike).
    void ShowSkins();
    /// Four dolls in the helmet, chest, trousers, backpack and weapons of one rarity each, from common to mythical.
    void ShowKits();

private:
    greyfen::Game& game_;
};

}  // namespace pilot
