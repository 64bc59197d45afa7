#pragma once

#include "core/saves/session_data.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace greyfen {

/// How a menu card dresses its doll from a saved character: from bare, so that a card whose record changes
/// keeps nothing of the previous character.
class CardDoll final {
public:
    CardDoll() = delete;

    /// Clears every worn piece and the weapon (a rig in the hands is hidden), then dresses the doll from the record
    /// (nothing for none).
    static void Dress(engine::SceneObject& doll, const SessionData* record);
    /// Puts the record's first main weapon into the doll's hands: its rig with the stored sight and launcher where
    /// the doll holds a rig and the weapon has one, its icon otherwise.
    static void ShowWeapon(engine::SceneObject& doll, const SessionData* record);
    /// The renderer of the weapon in the doll's hands, or nullptr.
    static engine::SpriteRenderer* HandsRenderer(engine::SceneObject& doll);
    /// Draws the rig in the doll's hands, all its pictures, behind the rest of the doll: its frontmost picture
    /// takes this order and the others keep their places below it, so that the modules stay on the weapon.
    static void HangRigBehind(engine::SceneObject& doll, int order);
    /// The record wears a main weapon.
    static bool HasWeapon(const SessionData* record);
    /// The record's first main weapon is a melee weapon.
    static bool WeaponIsMelee(const SessionData* record);
};

}  // namespace greyfen
