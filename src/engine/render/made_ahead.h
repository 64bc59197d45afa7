#pragma once

#include <cstddef>

namespace engine {

/// Lets go of the pixels that were made ahead (Texture::MakeAhead) for a picture that was then neither drawn nor
/// read: a picture named by a scene but never shown, or shown only behind something else. Each call forgets
/// those that were already waiting at the call before, so that pixels made ahead stay for one interval between
/// calls at least; a picture whose pixels go makes them again from its source when it is first drawn or read.
/// Returns how many pictures let theirs go.
std::size_t ForgetUnclaimedPixels();

}  // namespace engine
