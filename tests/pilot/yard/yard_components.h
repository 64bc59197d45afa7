#pragma once

namespace yard {

/// Registers the yard's small stand-ins for game code under their names, once.
void RegisterYardComponents();

}  // namespace yard
