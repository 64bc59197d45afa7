#pragma once

namespace engine {

/// Once a frame: lets go of the decoded pixels of the large sheets none of whose sprites were made in the last
/// few seconds of frames. A large sheet's sprites are pictures of their own, each made from its part of the
/// decoded sheet when first drawn or read, so that the device holds only the sprites that are drawn; the sheet
/// is decoded once for the sprites made close together.
void ForgetIdleSheetPixels();

}  // namespace engine
