#pragma once

namespace greyfen {

/// A live main quest: its definition, its state and its steps.
class MainQuest;

}  // namespace greyfen
