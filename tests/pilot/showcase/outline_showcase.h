#pragma once

namespace greyfen {
class Game;
}

namespace pilot {

/// The camp of the first sector seen near, with the crate nearest to its middle outlined as a selected
/// interaction target is.
void ShowOutlinedCrate(greyfen::Game& game);

}  // namespace pilot
