#pragma once

#include <span>

namespace engine {

class Component;

/// Drawing keeps what it works out of a drawn component (where it stands, its shape, its sorting keys, its
/// object's layer) from frame to frame. Whatever may change that tells it here, and drawing works it out again:
/// the component's own setters, its object's transform or one above it, and code that writes the component's
/// fields past its setters.
namespace drawing_changes {

/// The component's drawing may have changed; nothing for a component that drawing does not collect.
void Tell(const Component& component);
/// The components told of since they were last taken, some more than once; those that went since are not
/// among them.
std::span<const Component* const> Told();
/// Whether changes were told past what the list holds since it was last taken: then any drawing may have changed.
bool Overflowed();
/// Empties the list, for drawing once it has read it.
void Take();
/// For a component that goes.
void Forget(const Component& component);

}  // namespace drawing_changes

}  // namespace engine
