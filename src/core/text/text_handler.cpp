/*
 * Turns a number into coloured rich text; the branch on its sign picks the colour.
 */
#include "core/text/text_handler.h"

#include "core/text/number_text.h"

namespace greyfen {

std::string TextHandler::SetTextColor(float value) {
    if (value < 0) return "<color=red>" + NumberText(value) + "</color>";
    return "<color=green>+" + NumberText(value) + "</color>";
}

}  // namespace greyfen
