/*
 * Fits dialogue text into a speech bubble. ShowText breaks the text into lines, gives it to the
 * text widget and sizes the bubble around the measured result, and HideText reverses the showing.
 * Counting, cutting and breaking go by UTF-8 characters, so that the bytes of one character are
 * not parted. Widgets may be null, and the steps that need them are then skipped.
 */
#include "quests/dialogue/bubble_text.h"

#include "engine/assets/asset_store.h"
#include "engine/render/text/font.h"
#include "engine/render/text/rich_text.h"
#include "engine/render/text/text_layout.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <optional>

namespace greyfen::bubble_text {
namespace {

/// Whether a byte opens a UTF-8 sequence (or is a plain ASCII character).
bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

}  // namespace

// Continuation bytes are not counted: an "é" stored as the two bytes C3 A9 adds 1.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (StartsCharacter(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string Cut(std::string_view text, int maxCharacters) {
    // A limit of 0 or less leaves just "..." of a text that is not empty. The dots come on top of
    // the limit: "dialogue" cut at 4 gives "dial...", which is 7 characters.
    const std::size_t limit = maxCharacters > 0 ? static_cast<std::size_t>(maxCharacters) : 0;
    if (CharacterCount(text) <= limit) return std::string(text);
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        if (StartsCharacter(static_cast<unsigned char>(text[end]))) {
            // The loop stops at the first byte of the next character, so the last kept character
            // has all its bytes.
            if (characters == limit) break;
            ++characters;
        }
    }
    return std::string(text.substr(0, end)) + "...";
}

std::string InsertLineBreaks(std::string_view text, int lineLength) {
    if (lineLength <= 0) {
        engine::Log::Warning("Line length should be greater than 0.");
        return std::string(text);
    }
    const auto length = static_cast<std::size_t>(lineLength);
    std::string broken;
    // A break at a space replaces that space, and only a split word adds a byte, at most one for
    // every length characters, so this room is enough.
    broken.reserve(text.size() + text.size() / length + 1);
    std::size_t lineCharacters = 0;
    std::optional<std::size_t> lastSpace;  // where the line may break, in `broken`
    std::size_t afterSpace = 0;            // the line's characters after that space
    for (const char c : text) {
        if (StartsCharacter(static_cast<unsigned char>(c))) {
            // A break already in the text starts the count anew.
            if (c == '\n') {
                lineCharacters = 0;
                lastSpace.reset();
                broken += c;
                continue;
            }
            // The break is decided when the next character arrives, not when the line fills, so a
            // text that ends on a full line gets no trailing break.
            if (lineCharacters == length) {
                // A full line breaks at its last space, so that no word is split; a word longer than the line
                // is split where the line ends.
                if (c == ' ') {
                    broken += '\n';
                    lineCharacters = 0;
                    lastSpace.reset();
                    continue;
                }
                // With length 5, "ab cdef" is full after "ab cd". At "e" the space becomes the
                // break, and the "cd" behind it already counts as 2 characters of the new line,
                // giving "ab\ncdef". With no space, "abcdefg" becomes "abcde\nfg".
                if (lastSpace) {
                    broken[*lastSpace] = '\n';
                    lineCharacters = afterSpace;
                } else {
                    broken += '\n';
                    lineCharacters = 0;
                }
                lastSpace.reset();
            }
            ++lineCharacters;
            if (c == ' ') {
                // The space is appended further down, so the present size is the index it will
                // have.
                lastSpace = broken.size();
                afterSpace = 0;
            } else if (lastSpace) {
                ++afterSpace;
            }
        }
        broken += c;
    }
    return broken;
}

void ShowText(engine::UiRect* bubble, engine::UiText* text, engine::AssetStore* assets, std::string_view shown) {
    if (bubble) bubble->Owner().SetActive(true);
    if (text) text->SetText(InsertLineBreaks(shown, kLineLength));
    // This has to follow SetText, because the size is measured from the widget's text with its
    // line breaks.
    ResizeBubble(bubble, text, assets);
}

void HideText(engine::UiRect* bubble, engine::UiText* text) {
    if (bubble) bubble->Owner().SetActive(false);
    if (text) text->SetText({});
}

void ResizeBubble(engine::UiRect* bubble, const engine::UiText* text, engine::AssetStore* assets) {
    if (!bubble || !text || !assets) return;
    if (CharacterCount(text->Text()) <= kShortText) return;
    if (text->Font().empty()) return;
    std::shared_ptr<const engine::Font> font;
    try {
        font = assets->Get<engine::Font>(text->Font());
    } catch (const engine::ContentError& error) {
        engine::Log::Error("the speech bubble's font cannot be had: {}", error.what());
        return;
    }
    engine::TextOptions options;
    options.size = text->Size();
    // Text is measured the way the widget is set to read it: as it stands when literal, otherwise
    // parsed as rich text first.
    const std::vector<engine::TextRun> runs =
        text->Literal() ? engine::LiteralText(text->Text()) : engine::ParseRichText(text->Text());
    const glm::vec2 size = engine::MeasureText(*font, runs, options);
    bubble->SetSize({size.x + 30, size.y + 80});
}

}  // namespace greyfen::bubble_text
