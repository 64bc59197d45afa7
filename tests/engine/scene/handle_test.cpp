/*
 * Checks that an object is looked up by slot index and version together, so that a slot's next
 * occupant is never taken for the one before it.
 */
#include "engine/scene/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Thing : engine::Object {};

TEST(Ref, ReadsEmptyOnceTheTargetIsGoneEvenWhenItsSlotIsReused) {
    auto first = std::make_unique<Thing>();
    engine::Ref<Thing> ref = *first;
    EXPECT_EQ(ref.Get(), first.get());
    first.reset();
    EXPECT_FALSE(ref);
    auto second = std::make_unique<Thing>();  // takes the freed slot
    EXPECT_EQ(second->Id().index, ref.Id().index);
    EXPECT_FALSE(ref);
}

TEST(Ref, AnEmptyIdOrOneBeyondEverySlotFindsNothing) {
    Thing live;
    EXPECT_EQ(engine::Object::Find(live.Id()), &live);
    EXPECT_EQ(engine::Object::Find({}), nullptr);
    EXPECT_EQ(engine::Object::Find({live.Id().index, 0}), nullptr);
    EXPECT_EQ(engine::Object::Find({live.Id().index, live.Id().version + 1}), nullptr);
    // An index past the slot table must give null as well, so the lookup has to check the range
    // first.
    EXPECT_EQ(engine::Object::Find({live.Id().index + 100000, 1}), nullptr);
}

}  // namespace
