#pragma once

namespace greyfen {

/// The tool in the character's hands: a weapon, a detector or an item in use.
class ActiveTool;

}  // namespace greyfen
