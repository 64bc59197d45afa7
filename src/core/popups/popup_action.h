#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace greyfen {

/// What a popup's button does beyond closing it, kept on the popup for as long as it lives, together with
/// whatever the action needs to keep alive.
class PopupAction final : public engine::Component {
public:
    std::function<void()> action;

    /// Runs the action; a button's click listener.
    void Run() {
        if (action) action();
    }
};

}  // namespace greyfen
