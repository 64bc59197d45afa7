#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class NetworkView;
struct CallInfo;
}  // namespace engine

namespace greyfen {

/// The ownership switch of a networked object: the behaviours it lists run only where the object is driven,
/// on the client that controls its view or anywhere outside a room, and are switched off on the other
/// players' copies. The character sends "ReloadIsMine" to everyone, buffered, when it sets itself up in a room.
class IsMine final : public engine::Component {
public:
    static void Describe(engine::Schema<IsMine>& schema);

    /// The behaviours that run only where the object is driven.
    std::vector<engine::Ref<engine::Component>> components;

    /// Handler of "ReloadIsMine": each listed behaviour is enabled when this client controls the object's view
    /// or is in no room, and disabled otherwise. Only the object's owner speaks for it: a call from another
    /// player is dropped.
    void ReloadIsMine(const engine::CallInfo& info);
    /// The same switch, run here without a call.
    void Reload();
    /// Whether the listed behaviours belong on here: outside a room always, else when this client controls
    /// the view (a missing view counts as controlled).
    static bool Drives(const engine::NetworkView* view);

private:
    engine::NetworkView* View() const;
};

}  // namespace greyfen
