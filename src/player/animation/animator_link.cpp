/*
 * Mirrors one animator's parameters onto another by two paths: Update copies values through a list
 * of matched pairs, and an event passes triggers on at once. Copy rebuilds the pairs when an
 * animator or the source's set of parameters changes, and skips the work while no value has
 * changed on either side.
 */
#include "player/animation/animator_link.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

engine::Animator* AnimatorLink::Target() {
    if (!target)
        if (auto* own = Owner().GetComponent<engine::Animator>()) target = own;
    return target.Get();
}

void AnimatorLink::OnEnable() {
    if (auto* from = source.Get()) {
        from->OnTriggerSet.Add(this, &AnimatorLink::OnTrigger);
        // Remembers which animator was subscribed to, so that OnDisable unsubscribes from that one
        // even if source has been changed since.
        listened = from;
    }
}

void AnimatorLink::OnDisable() {
    if (auto* from = listened.Get()) from->OnTriggerSet.Remove(this, &AnimatorLink::OnTrigger);
    listened.Reset();
}

void AnimatorLink::Update() { Copy(); }

void AnimatorLink::MatchNames(const engine::Animator& from, engine::Animator& to) {
    pairs_.clear();
    for (const auto& [name, parameter] : from.Parameters())
        if (parameter.kind != engine::ParameterKind::trigger)  // set as they come
            pairs_.push_back({&parameter, to.Slot(name, parameter.kind)});
    pairedSource_ = from.Id();
    pairedTarget_ = to.Id();
    pairedChanges_ = from.StoreChanges();
}

void AnimatorLink::Copy() {
    const engine::Animator* from = source.Get();
    engine::Animator* to = Target();
    if (!from || !to || from == to) return;
    if (from->Id() != pairedSource_ || to->Id() != pairedTarget_ || from->StoreChanges() != pairedChanges_) {
        MatchNames(*from, *to);
        // New pairs have not been copied yet, so the value counts must not let the next check
        // return early.
        copied_ = false;
    }
    if (copied_ && from->ValueChanges() == copiedSource_ && to->ValueChanges() == copiedTarget_) return;
    for (const Pair& pair : pairs_) {
        const engine::AnimatorParameter& parameter = *pair.from;
        switch (parameter.kind) {
            case engine::ParameterKind::floatValue:
                to->SetFloat(pair.to, parameter.number);
                break;
            case engine::ParameterKind::intValue:
                to->SetInt(pair.to, static_cast<int>(parameter.number));
                break;
            case engine::ParameterKind::boolValue:
                to->SetBool(pair.to, parameter.flag);
                break;
            case engine::ParameterKind::trigger:
                break;
        }
    }
    copiedSource_ = from->ValueChanges();
    // Read after the writes above, so that the link's own changes to the target do not cause
    // another copy; a later change made to the target by others does.
    copiedTarget_ = to->ValueChanges();
    copied_ = true;
}

void AnimatorLink::OnTrigger(std::string_view name) {
    engine::Animator* to = Target();
    // Skipping the source itself keeps a trigger from being sent back to the animator that raised
    // it.
    if (to && to != source.Get()) to->SetTrigger(name);
}

void AnimatorLink::Describe(engine::Schema<AnimatorLink>& schema) {
    schema.Required("source", &AnimatorLink::source);
    schema.Optional("target", &AnimatorLink::target);
}

}  // namespace greyfen
