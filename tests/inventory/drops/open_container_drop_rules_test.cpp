/*
 * Checks how the container on show changes moves within the bag. While a drop pile or remains are
 * shown, a move onto an occupied cell is refused; with a box or nothing shown, the two items swap.
 */
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

using OpenContainerRulesTest = testing_support::ContainerTest;

TEST_F(OpenContainerRulesTest, WhileAPileOrRemainsAreShownNothingIsSwappedOntoAnOccupiedCell) {
    // The flag must be set before the cases run, since it is what makes the fixture's container
    // count as a pile.
    pile->IsDropContainer = true;
    struct Case {
        const char* shown;
        PlayerContainer* container;
        bool swaps;
    };
    const Case cases[] = {{"a box", &MakeContainer("Box", 4), true},
                          {"a pile", pile, false},
                          {"remains", &MakeContainer<EnemyDeadContainer>("Remains", 4), false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown);
        stash->SetDropContainer(each.container);
        ASSERT_TRUE(stash->IsShowing());
        Put(Cell(0), "helmet");
        Put(Cell(1), "vest");
        Move(Cell(0), Cell(1));
        // A swap brings the helmet into cell 1; a refusal leaves the vest there.
        EXPECT_EQ(Cell(1).GetItem()->ID(), each.swaps ? "helmet" : "vest");
        // Into an empty bag cell the move is always made.
        Move(Cell(1), Cell(2));
        EXPECT_TRUE(Cell(2).HasItem());
        stash->CloseContainer();
        // All three cells are cleared so that the next case again finds cell 2 empty.
        for (std::size_t i = 0; i < 3; ++i) Cell(i).SetItem(nullptr);
    }

    // With no container shown, the same swap is made.
    Put(Cell(0), "helmet");
    Put(Cell(1), "vest");
    Move(Cell(0), Cell(1));
    EXPECT_EQ(Cell(1).GetItem()->ID(), "helmet");
}

}  // namespace
}  // namespace greyfen
