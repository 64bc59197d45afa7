#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include "engine/animation/animator.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace greyfen {

/// Lets a second animator of the doll (the hands) follow the parameters of the first (the body): every
/// number and switch is copied before the animation step of each frame, and every trigger as it is set. The
/// names are matched once, and again when either animator is another or the source learns a name or a kind.
class AnimatorLink : public engine::Component {
public:
    /// The animator whose parameters are followed.
    engine::Ref<engine::Animator> source;
    /// The animator that follows; the one on this object when not authored.
    engine::Ref<engine::Animator> target;

    /// Copies the numbers and switches now.
    void Copy();

    static void Describe(engine::Schema<AnimatorLink>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// A value of the source and the target's value of the same name.
    struct Pair {
        const engine::AnimatorParameter* from;
        engine::AnimatorSlot to;
    };

    void OnTrigger(std::string_view name);
    engine::Animator* Target();
    void MatchNames(const engine::Animator& from, engine::Animator& to);

    engine::Ref<engine::Animator> listened;
    std::vector<Pair> pairs_;
    engine::HandleId pairedSource_;
    engine::HandleId pairedTarget_;
    std::uint64_t pairedChanges_ = 0;
    // The value counts of both animators after the last copy: while neither has changed, the target holds
    // every value of the source already.
    std::uint64_t copiedSource_ = 0;
    std::uint64_t copiedTarget_ = 0;
    bool copied_ = false;
};

}  // namespace greyfen
