#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

#include <memory>
#include <vector>

namespace greyfen {

class Character;
class Item;

/// A world container that always offers the same items: entry i of its list fills cell i with a full stack,
/// when it starts and again a few seconds after every use, so that it never runs out. It opens even while
/// another player has it open.
class DeterminedContainer : public PlayerContainer {
public:
    static void Describe(engine::Schema<DeterminedContainer>& schema);

    /// Entry i fills cell i; a null entry leaves its cell empty, entries beyond the cells are ignored.
    std::vector<std::shared_ptr<const Item>> itemList;

    /// Fills the container from the list: the window's cells while the window shows this container, else
    /// its own cells, so that a refill never changes what the window shows for another container.
    void LoadItemsToContainer();
    void Use(Character* sender) override;
    /// Refills the container a while after a use.
    engine::Routine ResetRoutine();

    static constexpr double kRefillSeconds = 3;

protected:
    void Start() override;
};

}  // namespace greyfen
