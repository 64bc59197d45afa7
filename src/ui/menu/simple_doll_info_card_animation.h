#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <vector>

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace greyfen {

class SessionInfoCard;

/// The idle pose of a card's doll: armed dolls take different poses (0 to 4) while they are shown together,
/// unarmed ones one of two.
class SimpleDollInfoCardAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<SimpleDollInfoCardAnimation>& schema);

    engine::Ref<engine::SceneObject> doll;
    engine::Ref<SessionInfoCard> card;
    engine::Ref<engine::Animator> animator;

    /// The idle indexes that armed card dolls hold now, shared by every card.
    static inline std::vector<int> indexes;
    static constexpr int kArmedPoses = 5;

    /// Picks a pose for the card's record now and sets the animator's parameters.
    void ChooseAnimation();
    /// The pose index for an armed doll: a free one of 0 to 4 (any when none is free); a melee weapon folds
    /// it into 0 or 1.
    static int DrawArmedIndex(bool melee);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PoseAfterDressing();
    void Redo(SessionInfoCard& changed);
    void Release();

    static constexpr int kUnknownOrder = -1000000;
    int held_ = -1;                    ///< the index this doll holds in `indexes`, or -1
    int weaponOrder_ = kUnknownOrder;  ///< the authored order of the weapon in the hands
};

}  // namespace greyfen
