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
        listened = from;
    }
}

void AnimatorLink::OnDisable() {
    if (auto* from = listened.Get()) from->OnTriggerSet.Remove(this, &AnimatorLink::OnTrigger);
    listened.Reset();
}

void AnimatorLink::Update() { Copy(); }

void AnimatorLink::Copy() {
    const engine::Animator* from = source.Get();
    engine::Animator* to = Target();
    if (!from || !to || from == to) return;
    for (const auto& [name, parameter] : from->Parameters()) {
        switch (parameter.kind) {
            case engine::ParameterKind::floatValue:
                to->SetFloat(name, parameter.number);
                break;
            case engine::ParameterKind::intValue:
                to->SetInt(name, static_cast<int>(parameter.number));
                break;
            case engine::ParameterKind::boolValue:
                to->SetBool(name, parameter.flag);
                break;
            case engine::ParameterKind::trigger:
                break;  // set as they come
        }
    }
}

void AnimatorLink::OnTrigger(std::string_view name) {
    engine::Animator* to = Target();
    if (to && to != source.Get()) to->SetTrigger(name);
}

void AnimatorLink::Describe(engine::Schema<AnimatorLink>& schema) {
    schema.Required("source", &AnimatorLink::source);
    schema.Optional("target", &AnimatorLink::target);
}

}  // namespace greyfen
