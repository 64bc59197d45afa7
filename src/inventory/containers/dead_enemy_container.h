#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

#include <memory>
#include <vector>

namespace engine {
class NetworkView;
}  // namespace engine

namespace greyfen {

class Item;
class NPCItemsGroup;

/// The remains of a killed creature: a world container that fills itself, when it starts, from an authored
/// loot list. Every client fills its own copy; a copy that another client drives then takes that client's
/// cells, so that the corpse holds the same for all and what one player takes is gone for the others.
class DeadEnemyContainer : public PlayerContainer {
public:
    static void Describe(engine::Schema<DeadEnemyContainer>& schema);

    /// Not used by the container's operations.
    std::vector<std::shared_ptr<Item>> itemList;
    /// The loot list; none: the corpse starts empty.
    std::shared_ptr<const NPCItemsGroup> npcItemGroup;
    /// The corpse's own network view, which carries its opening and closing calls (the object's when not
    /// authored).
    engine::Ref<engine::NetworkView> corpseView;

    /// Hides the outline; online, the opener lets the corpse go for the others.
    void OnDeselected() override;

protected:
    void OnCreate() override;
    void Start() override;
    /// A corpse removed by its timer, by its owner or by being emptied never leaves the window acting on it,
    /// on any client.
    void OnDestroy() override;
};

}  // namespace greyfen
