#pragma once

#include "engine/scene/object.h"

#include <string>
#include <string_view>

namespace engine {
class AssetStore;
class UiRect;
class UiText;
}  // namespace engine

namespace greyfen {

/// What the player's and the NPCs' speech bubbles share: the text's cut and line breaks, and the bubble's
/// size around its text.
namespace bubble_text {

/// Characters a bubble line holds.
constexpr int kLineLength = 30;
/// A text of at most this many characters leaves the bubble's size as it is.
constexpr std::size_t kShortText = 7;

/// The number of characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);
/// The first maxCharacters characters followed by "...", or the text whole when it is not longer.
std::string Cut(std::string_view text, int maxCharacters);
/// Breaks the text into lines of at most lineLength characters: a full line ends at its last space (which
/// becomes the "\n"), and a word longer than a line is split where the line ends; none at the end. A line
/// length of 0 or less warns and gives the text unchanged.
std::string InsertLineBreaks(std::string_view text, int lineLength);
/// Shows the bubble with the text, broken into lines, and sizes it.
void ShowText(engine::UiRect* bubble, engine::UiText* text, engine::AssetStore* assets, std::string_view shown);
/// Hides the bubble and clears its text.
void HideText(engine::UiRect* bubble, engine::UiText* text);
/// Sizes the bubble to its text plus 30 in width and 80 in height when the text is longer than 7 characters;
/// nothing when the font cannot be had.
void ResizeBubble(engine::UiRect* bubble, const engine::UiText* text, engine::AssetStore* assets);

}  // namespace bubble_text
}  // namespace greyfen
