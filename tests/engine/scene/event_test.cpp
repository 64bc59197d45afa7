/*
 * Checks an event's listener list: calling order, removal, changes during a raise, receivers that
 * have gone, and exceptions. Listeners log the values they receive, so the logs show who was
 * called, how often and through which method.
 */
#include "engine/scene/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Listener : engine::Object {
    std::vector<int> heard;
    engine::Event<int>* toEdit = nullptr;
    void Hear(int value) { heard.push_back(value); }
    // Negates the value so that the log tells this method's calls from those of Hear.
    void Other(int value) { heard.push_back(-value); }
    // Edits the event from inside its own raise; without an event to edit it does nothing.
    void RemovesPeer(int) {
        if (toEdit) toEdit->Remove(peer, &Listener::Hear);
    }
    Listener* peer = nullptr;
};

TEST(Event, ListenersRunInOrderAndDuplicatesRunTwice) {
    engine::Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Other);
    event.Add(&a, &Listener::Hear);
    event.Raise(3);
    EXPECT_EQ(a.heard, (std::vector<int>{3, 3}));
    EXPECT_EQ(b.heard, (std::vector<int>{-3}));
    // Takes away one of the two equal entries, so the next raise adds a single 4 to the two 3s.
    event.Remove(&a, &Listener::Hear);
    event.Raise(4);
    EXPECT_EQ(a.heard.size(), 3u);
}

TEST(Event, RemovalTakesTheNewestEntryAndIgnoresStrangers) {
    engine::Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    event.Add(&a, &Listener::Hear);
    event.Remove(&a, &Listener::Hear);
    // The receiver is listed, but with another method: an entry matches only when both agree.
    event.Remove(&b, &Listener::Other);  // never added: nothing changes
    a.heard.clear();
    b.heard.clear();
    event.Raise(1);
    EXPECT_EQ(a.heard, (std::vector<int>{1}));
    EXPECT_EQ(b.heard, (std::vector<int>{1}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, ARaiseWorksOnItsSnapshot) {
    engine::Event<int> event;
    Listener remover, removed;
    remover.toEdit = &event;
    remover.peer = &removed;
    event.Add(&remover, &Listener::RemovesPeer);
    event.Add(&removed, &Listener::Hear);
    event.Raise(7);
    // The remover runs first, so its peer's entry is already gone from the event when the peer
    // hears 7; the raise of 8 no longer reaches it.
    EXPECT_EQ(removed.heard, (std::vector<int>{7}));  // still called in the raise that removed it
    event.Raise(8);
    EXPECT_EQ(removed.heard, (std::vector<int>{7}));
}

TEST(Event, ListenersWhoseReceiverIsGoneAreSkippedAndDropped) {
    engine::Event<int> event;
    Listener kept;
    auto gone = std::make_unique<Listener>();
    event.Add(gone.get(), &Listener::Hear);
    event.Add(&kept, &Listener::Hear);
    gone.reset();
    event.Raise(5);
    EXPECT_EQ(kept.heard, (std::vector<int>{5}));
    // Two were added and one receiver was destroyed, so after the raise only the living one's
    // entry is counted.
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, AListenerThatThrowsEndsTheRaise) {
    engine::Event<> event;
    // Static, so that the lambda below can use it without a capture; the plus sign turns each
    // lambda into a plain function pointer, which a capture would rule out.
    static int after = 0;
    event.Add(+[] { throw std::runtime_error("listener failed"); });
    event.Add(+[] { ++after; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

}  // namespace
