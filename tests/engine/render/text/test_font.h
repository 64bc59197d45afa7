#pragma once

#include "engine/render/text/font.h"

#include <memory>

namespace testing_support {

/// The game's font from the built content folder, opened once for all tests.
inline engine::Font& GameFont() {
    static const auto font = std::make_unique<engine::Font>(
        engine::Font::DefaultFiles(std::filesystem::path(GREYFEN_CONTENT_DIR) / "fonts"));
    return *font;
}

}  // namespace testing_support
