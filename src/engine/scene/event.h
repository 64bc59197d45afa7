#pragma once

#include "engine/scene/object.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A synchronous, re-entrant event. Listeners run in the order in which they were added, over a snapshot taken
/// when the raise starts: listeners added or removed during a raise take effect from the next one. A listener
/// is a receiver and one of its methods; the same listener may be added more than once, and removing it takes
/// out the most recently added entry. A listener whose receiver is gone is skipped and dropped. A listener that
/// throws ends the raise, and the exception reaches the raiser.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class Receiver>
    void Add(Receiver* receiver, void (Receiver::*method)(Args...)) {
        Listener listener = Make(receiver, method);
        listener.call = [receiver, method](Args... args) { (receiver->*method)(args...); };
        Append(std::move(listener));
    }

    template <class Receiver>
    void Remove(Receiver* receiver, void (Receiver::*method)(Args...)) {
        RemoveNewest(Make(receiver, method));
    }

    /// A free function, alive for the whole run.
    void Add(void (*function)(Args...)) {
        Listener listener = MakeFree(function);
        listener.call = function;
        Append(std::move(listener));
    }
    void Remove(void (*function)(Args...)) { RemoveNewest(MakeFree(function)); }

    /// Calls every listener of the snapshot; does nothing without listeners.
    void Raise(Args... args) {
        const auto snapshot = listeners_;
        if (!snapshot || snapshot->empty()) return;
        bool anyGone = false;
        for (const Listener& listener : *snapshot) {
            if (listener.bound && !Object::Find(listener.receiver)) {
                anyGone = true;
                continue;
            }
            listener.call(args...);
        }
        if (anyGone) DropGone();
    }

    std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }
    bool Empty() const { return ListenerCount() == 0; }
    void Clear() { listeners_.reset(); }

private:
    struct Listener {
        HandleId receiver;
        bool bound = false;  ///< has a receiver whose life it follows
        const void* receiverAddress = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        std::size_t methodSize = 0;
        std::function<void(Args...)> call;

        bool SameAs(const Listener& other) const {
            return receiverAddress == other.receiverAddress && receiver == other.receiver &&
                   methodSize == other.methodSize && std::memcmp(method, other.method, methodSize) == 0;
        }
    };
    using List = std::vector<Listener>;

    template <class Receiver, class Method>
    static Listener Make(Receiver* receiver, Method method) {
        static_assert(sizeof(Method) <= sizeof(Listener::method));
        Listener listener;
        listener.receiverAddress = receiver;
        if constexpr (std::is_base_of_v<Object, Receiver>) {
            listener.receiver = receiver->Id();
            listener.bound = true;
        } else if constexpr (std::is_polymorphic_v<Receiver>) {
            if (auto* object = dynamic_cast<Object*>(receiver)) {
                listener.receiver = object->Id();
                listener.bound = true;
            }
        }
        std::memcpy(listener.method, &method, sizeof(Method));
        listener.methodSize = sizeof(Method);
        return listener;
    }

    static Listener MakeFree(void (*function)(Args...)) {
        Listener listener;
        std::memcpy(listener.method, &function, sizeof(function));
        listener.methodSize = sizeof(function);
        return listener;
    }

    // The list is replaced, never changed in place, so a raise under way keeps its snapshot.
    void Append(Listener listener) {
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }

    void RemoveNewest(const Listener& wanted) {
        if (!listeners_) return;
        auto found = std::find_if(listeners_->rbegin(), listeners_->rend(),
                                  [&](const Listener& listener) { return listener.SameAs(wanted); });
        if (found == listeners_->rend()) return;
        auto next = std::make_shared<List>(*listeners_);
        next->erase(next->begin() + (std::distance(found, listeners_->rend()) - 1));
        listeners_ = std::move(next);
    }

    void DropGone() {
        auto next = std::make_shared<List>(*listeners_);
        std::erase_if(*next,
                      [](const Listener& listener) { return listener.bound && !Object::Find(listener.receiver); });
        listeners_ = std::move(next);
    }

    std::shared_ptr<const List> listeners_;
};

}  // namespace engine
