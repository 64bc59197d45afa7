/*
 * Builds the fault messages of content files and turns their text into JSON. Reading fetches the
 * text through the store and hands it to the parser, and a syntax error there becomes a
 * ContentError that says where an author should look. The functions share no state.
 */
#include "engine/assets/content_json.h"

#include "engine/assets/asset_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

ContentError ContentFault(std::string_view file, std::string_view place, std::string_view message) {
    // The error is returned, not thrown, so callers write the throw themselves. An empty place
    // drops out with its separator: "a.json", "" and "bad" give "a.json: bad".
    std::string text(file);
    if (!place.empty()) text += ": " + std::string(place);
    text += ": " + std::string(message);
    return ContentError(text);
}

nlohmann::json ParseContentJson(std::string_view file, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser counts bytes; authors count lines.
        const std::size_t offset = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        const auto before = std::string_view(text).substr(0, offset);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        // For "{", a newline, two spaces and a faulty "x", byte 5 gives offset 4. One newline
        // comes before it, at index 1, so the line is 2 and the column is 4 - 2 + 1 = 3.
        const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        // Only blanks from the error onwards count as an early end too, so a file cut off before
        // its last newline is still told as truncated.
        const bool truncated = offset >= text.size() || text.find_first_not_of(" \t\r\n", offset) == std::string::npos;
        std::string message = truncated ? "the file ends too early (truncated?)" : "malformed JSON";
        std::string detail = error.what();
        if (const auto colon = detail.rfind(": "); colon != std::string::npos) detail = detail.substr(colon + 2);
        throw ContentFault(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                           message + ": " + detail);
    }
}

nlohmann::json ReadContentJson(const AssetStore& store, std::string_view file) {
    return ParseContentJson(file, store.ReadText(file));  // the store's faults name the path already
}

}  // namespace engine
