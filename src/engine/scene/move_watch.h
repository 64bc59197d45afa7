#pragma once

#include <cstdint>

namespace engine {

class SceneObject;

/// Counts the changes that may move watched objects, so that where they were seen to stand can be trusted for as
/// long as the count stays the same (a search that bounds where many units stand reads them only then).
namespace move_watch {

/// From now until the object goes, every change of its own transform or of one above it is counted, at least once
/// between two readings of its position.
void Watch(const SceneObject& object);
/// The changes counted so far; reading a position changes nothing.
std::uint64_t Moves();

}  // namespace move_watch

}  // namespace engine
