#pragma once

namespace greyfen {
class Game;
}  // namespace greyfen

namespace pilot {

/// Pictures of the doll's art put together on a plain rig (the joints of the doll sheet, standing still): every
/// base skin choice, so that sizes and joints can be looked over side by side.
class DollArtShowcase {
public:
    explicit DollArtShowcase(greyfen::Game& game) : game_(game) {}

    /// Four dolls, the base skin choice i on doll i (head, body, hands and legs alike).
    void ShowSkins();

private:
    greyfen::Game& game_;
};

}  // namespace pilot
