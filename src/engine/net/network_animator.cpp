/*
 * Copies animation state from the controlling client to remote copies in two parts: a dictionary
 * of parameter values and an array of trigger names. Values are read from the animator when the
 * stream is written, while triggers are gathered between writes through the animator's event,
 * since they have no lasting value to sample. Write and Read must keep the same order, dictionary
 * first and then array.
 */
#include "engine/net/network_animator.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace engine {
namespace {

/// Triggers kept between two ticks; more distinct ones than this in a tenth of a second is a fault of rules.
constexpr std::size_t kMostTriggers = 64;
/// New names that a remote controller may add to an animator's store stop here, so that it stays bounded.
constexpr std::size_t kMostParameters = 256;

// A trigger gives nothing here because it travels by name in the second part of the stream. The
// kind of the result matters: Read picks the setter from it, so an int parameter is turned into a
// whole number first.
std::optional<NetValue> ValueOf(const AnimatorParameter& parameter) {
    switch (parameter.kind) {
        case ParameterKind::floatValue:
            return NetValue(parameter.number);
        case ParameterKind::intValue:
            return NetValue(static_cast<std::int64_t>(parameter.number));
        case ParameterKind::boolValue:
            return NetValue(parameter.flag);
        case ParameterKind::trigger:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void NetworkAnimator::OnCreate() {
    view_ = Owner().GetComponentInParent<NetworkView>();
    if (!animator_) animator_ = Owner().GetComponentInChildren<Animator>(true);
    if (Animator* animator = animator_.Get()) animator->OnTriggerSet.Add(this, &NetworkAnimator::TriggerSet);
}

// Undoes the subscription made in OnCreate, so that the animator does not keep a callback to a
// destroyed component.
void NetworkAnimator::OnDestroy() {
    if (Animator* animator = animator_.Get()) animator->OnTriggerSet.Remove(this, &NetworkAnimator::TriggerSet);
}

// Without a view the names are still collected. A name already waiting is not added again, so a
// trigger set three times between writes is sent once; names past the limit are dropped.
void NetworkAnimator::TriggerSet(std::string_view name) {
    if (view_ && !view_->IsMine()) return;  // a remote copy applying what it was told
    if (triggers_.size() >= kMostTriggers) return;
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void NetworkAnimator::OnStream(NetStream& stream) {
    if (stream.IsWriting())
        Write(stream);
    else
        Read(stream);
}

void NetworkAnimator::Write(NetStream& stream) {
    NetDict values;
    if (const Animator* animator = animator_.Get()) {
        const auto& store = animator->Parameters();
        if (parameters_.empty()) {
            for (const auto& [name, parameter] : store)
                if (auto value = ValueOf(parameter)) values.emplace(name, std::move(*value));
        } else {
            // An authored name that the animator lacks, or that names a trigger, is passed over
            // and the rest are still sent.
            for (const std::string& name : parameters_) {
                auto found = store.find(name);
                if (found == store.end()) continue;
                if (auto value = ValueOf(found->second)) values.emplace(name, std::move(*value));
            }
        }
    }
    NetArray triggers;
    // The strings are moved out, so the list must be cleared straight after; that also makes
    // StreamsEvent false until the next trigger.
    for (std::string& name : triggers_) triggers.emplace_back(std::move(name));
    triggers_.clear();
    stream.Send(values);
    stream.Send(triggers);
}

void NetworkAnimator::Read(NetStream& stream) {
    NetDict values;
    NetArray triggers;
    // Both parts are taken before either is applied, so a message with a bad trigger list changes
    // no parameters.
    if (!stream.Receive(values) || !stream.Receive(triggers)) return;
    Animator* animator = animator_.Get();
    if (!animator) return;
    // Known names pass even when the store is full; only a new name needs space below the limit.
    auto room = [&](const std::string& name) {
        return animator->HasParameter(name) || animator->Parameters().size() < kMostParameters;
    };
    for (const auto& [name, value] : values) {
        if (!room(name)) continue;
        // Whole numbers are tried before fractions because AsNumber accepts them too, and an int
        // would otherwise be set as a float.
        if (const auto flag = value.AsBool())
            animator->SetBool(name, *flag);
        else if (const auto whole = value.AsInt())
            animator->SetInt(name, static_cast<int>(std::clamp<std::int64_t>(*whole, INT32_MIN, INT32_MAX)));
        else if (const auto number = value.AsNumber(); number && std::isfinite(*number))
            animator->SetFloat(name, static_cast<float>(*number));
    }
    for (const NetValue& trigger : triggers)
        if (const std::string* name = trigger.AsText(); name && room(*name)) animator->SetTrigger(*name);
}

}  // namespace engine
