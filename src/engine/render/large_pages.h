#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Asks the system to back the whole large pages within a block of memory that nothing has touched yet with
/// large pages as it is first touched: a picture of a screen then takes a handful of page faults instead of
/// thousands. Nothing for a small block or where the system has no such pages.
void AdviseLargePages(void* start, std::size_t bytes);

/// Room for pixels of that many bytes, zeroed, advised as above before anything touches it.
void MakeRoomForPixels(std::vector<std::uint8_t>& pixels, std::size_t bytes);

}  // namespace engine
