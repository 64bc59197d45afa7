#pragma once

#include "engine/net/net_value.h"
#include "engine/scene/schema.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

class NetworkView;

/// What a remote-call handler may know of the call beyond its arguments.
struct CallInfo {
    int sender = 0;       ///< the number of the player who sent it, as the server stamped it; 0 offline
    bool replay = false;  ///< kept by the room and replayed to this client when it joined
    NetworkView* view = nullptr;
    /// What the sender was when it sent the call, as the server marked it: the room's master client, the
    /// owner of the view, the view's controller (the owner while present, else the master). A replay keeps
    /// the marks of its sending.
    bool fromMaster = false;
    bool fromOwner = false;
    bool fromController = false;
};

/// One method of a component type that the room service calls by name. Invoke decodes the arguments and
/// calls the method, or answers false with the reason, calling nothing, when they do not fit.
struct RemoteCallSchema {
    std::string name;
    std::function<bool(Component&, const NetArray&, const CallInfo&, std::string& fault)> invoke;
    /// Arguments that fit: one value of each parameter's kind (its type's default), in order. Tools that
    /// speak to peers read the method's shape from it.
    NetArray sample;
};

namespace remote_call_detail {

template <class... A>
struct TakesInfo : std::false_type {};
template <class Last>
struct TakesInfo<Last> : std::is_same<Last, const CallInfo&> {};
template <class First, class Second, class... Rest>
struct TakesInfo<First, Second, Rest...> : TakesInfo<Second, Rest...> {};

template <class U, class Method, class Tuple, std::size_t... I>
bool Call(U& component, Method method, const NetArray& arguments, const CallInfo& info, std::string& fault,
          std::index_sequence<I...>, bool withInfo) {
    Tuple decoded;
    bool fits = true;
    std::size_t failedAt = 0;
    (
        [&] {
            if (!fits) return;
            if (!NetCodec<std::tuple_element_t<I, Tuple>>::FromNet(arguments[I], std::get<I>(decoded))) {
                fits = false;
                failedAt = I;
            }
        }(),
        ...);
    if (!fits) {
        fault = fmt::format("argument {} is {}", failedAt + 1, arguments[failedAt].Describe(40));
        return false;
    }
    if (withInfo) {
        if constexpr (requires { (component.*method)(std::get<I>(decoded)..., info); })
            (component.*method)(std::get<I>(decoded)..., info);
    } else {
        if constexpr (requires { (component.*method)(std::get<I>(decoded)...); })
            (component.*method)(std::get<I>(decoded)...);
    }
    return true;
}

template <class Tuple, class... A>
struct DropLast;
template <class... Kept>
struct DropLast<std::tuple<Kept...>> {
    using type = std::tuple<Kept...>;
};
template <class... Kept, class Last>
struct DropLast<std::tuple<Kept...>, Last> {
    using type = std::tuple<Kept...>;
};
template <class... Kept, class First, class Second, class... Rest>
struct DropLast<std::tuple<Kept...>, First, Second, Rest...> {
    using type = typename DropLast<std::tuple<Kept..., First>, Second, Rest...>::type;
};

}  // namespace remote_call_detail

template <class T>
template <class U, class... A>
requires std::is_base_of_v<U, T>
void Schema<T>::Remote(std::string name, void (U::*method)(A...)) {
    constexpr bool withInfo = remote_call_detail::TakesInfo<A...>::value;
    using Arguments =
        std::conditional_t<withInfo, typename remote_call_detail::DropLast<std::tuple<>, std::decay_t<A>...>::type,
                           std::tuple<std::decay_t<A>...>>;
    constexpr std::size_t count = std::tuple_size_v<Arguments>;
    auto call = std::make_shared<RemoteCallSchema>();
    call->name = std::move(name);
    call->invoke = [method](Component& component, const NetArray& arguments, const CallInfo& info, std::string& fault) {
        if (arguments.size() != count) {
            fault = fmt::format("{} arguments where it takes {}", arguments.size(), std::tuple_size_v<Arguments>);
            return false;
        }
        auto& target = static_cast<U&>(static_cast<T&>(component));
        return remote_call_detail::Call<U, decltype(method), Arguments>(target, method, arguments, info, fault,
                                                                        std::make_index_sequence<count>{}, withInfo);
    };
    call->sample = std::apply(
        [](const auto&... defaults) {
            return NetArray{NetCodec<std::decay_t<decltype(defaults)>>::ToNet(defaults)...};
        },
        Arguments{});
    schema_.remoteCalls.push_back(std::move(call));
}

}  // namespace engine
