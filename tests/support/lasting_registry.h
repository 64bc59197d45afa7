#pragma once

#include "engine/scene/schema.h"

namespace testing_support {

/// A component registry that lasts as long as the test program, filled by `fill` on first use. An engine keeps a
/// handle to the registry bound in it, so the registry must outlive every engine a test makes. Each lambda passed
/// here is a type of its own, and so has a registry of its own.
template <class Fill>
engine::ComponentRegistry& LastingRegistry(Fill fill) {
    static engine::ComponentRegistry registry = [&] {
        engine::ComponentRegistry made;
        fill(made);
        return made;
    }();
    return registry;
}

}  // namespace testing_support
