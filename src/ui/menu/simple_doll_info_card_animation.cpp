#include "ui/menu/simple_doll_info_card_animation.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "ui/menu/card_doll.h"
#include "ui/menu/session_info_card.h"

#include <algorithm>

namespace greyfen {

void SimpleDollInfoCardAnimation::Describe(engine::Schema<SimpleDollInfoCardAnimation>& schema) {
    schema.Optional("doll", &SimpleDollInfoCardAnimation::doll);
    schema.Optional("card", &SimpleDollInfoCardAnimation::card);
    schema.Optional("animator", &SimpleDollInfoCardAnimation::animator);
}

void SimpleDollInfoCardAnimation::OnEnable() {
    if (card) card->OnSessionChanged.Add(this, &SimpleDollInfoCardAnimation::Redo);
    StartRoutine(PoseAfterDressing());
}

void SimpleDollInfoCardAnimation::OnDisable() {
    if (card) card->OnSessionChanged.Remove(this, &SimpleDollInfoCardAnimation::Redo);
    indexes.clear();
    held_ = -1;
    if (animator) animator->SetTrigger("Disable");
}

void SimpleDollInfoCardAnimation::Redo(SessionInfoCard&) {
    // Another character on this card: its weapon and pose are chosen again over the freshly dressed doll.
    StopAllRoutines();
    StartRoutine(PoseAfterDressing());
}

engine::Routine SimpleDollInfoCardAnimation::PoseAfterDressing() {
    co_await engine::Milliseconds(100);
    const SessionData* record = card ? card->sessionData().get() : nullptr;
    if (doll) CardDoll::ShowWeapon(*doll, record);
    ChooseAnimation();
}

void SimpleDollInfoCardAnimation::Release() {
    if (held_ < 0) return;
    if (const auto found = std::find(indexes.begin(), indexes.end(), held_); found != indexes.end())
        indexes.erase(found);
    held_ = -1;
}

int SimpleDollInfoCardAnimation::DrawArmedIndex(bool melee) {
    std::vector<int> free;
    for (int index = 0; index < kArmedPoses; ++index)
        if (std::find(indexes.begin(), indexes.end(), index) == indexes.end()) free.push_back(index);
    // With every pose taken (more armed cards than poses), any pose will do.
    const int drawn =
        free.empty() ? engine::Random::Shared().Range(0, kArmedPoses)
                     : free[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(free.size())))];
    if (melee) return drawn > 0 ? 1 : 0;
    return drawn;
}

void SimpleDollInfoCardAnimation::ChooseAnimation() {
    Release();
    const SessionData* record = card ? card->sessionData().get() : nullptr;
    engine::SpriteRenderer* weapon = nullptr;
    if (doll) weapon = CardDoll::HandsRenderer(*doll);
    if (weapon && weaponOrder_ == kUnknownOrder) weaponOrder_ = weapon->OrderInLayer();
    if (weapon) weapon->SetOrderInLayer(weaponOrder_);
    const bool armed = CardDoll::HasWeapon(record);
    const bool melee = armed && CardDoll::WeaponIsMelee(record);
    // The hands take the posture of what the card's character carries, a long gun or a melee weapon (the doll
    // hands the body's numbers on to its hands).
    if (animator) animator->SetInt("handsCountOnWeapon", armed ? (melee ? 3 : 2) : 0);
    if (!armed) {
        if (animator) {
            animator->SetTrigger("NoWeapon");
            animator->SetInt("Index", engine::Random::Shared().Range(0, 2));
        }
        return;
    }
    const int index = DrawArmedIndex(melee);
    if (animator) {
        animator->SetTrigger("HasWeapon");
        animator->SetInt("Index", index);
    }
    indexes.push_back(index);
    held_ = index;
    // In this pose the weapon hangs behind the doll: the icon in the hands, or the rig that stands in for it.
    if (index == 1) {
        if (weapon) weapon->SetOrderInLayer(-1);
        if (doll) CardDoll::HangRigBehind(*doll, -1);
    }
}

}  // namespace greyfen
