#pragma once

#include <cstdint>

namespace engine {

/// Counts the components attached to objects so far, all objects together. While it stays, no object has
/// gained a component: what an object carries can then only have lost some.
std::uint64_t ComponentAttachments();

}  // namespace engine
