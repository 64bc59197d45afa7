#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetStore;
}  // namespace engine

namespace greyfen {

/// The rules of the item templates that loading alone does not catch: what would silently do nothing in play.
/// Each fault is told once, as "file: message":
/// - the rarity records load, and every template under "items/";
/// - a module's or a buff's modifier with a BaseValue but no CurrentValue (they apply CurrentValue as authored);
/// - a weapon without BaseWeight, BaseBuyPrice or BaseSellPrice (the modules' recomputation starts from them),
///   or whose artDescKey is not its base itemName (the itemName without "Rusty_": modules, spare parts and
///   modification find the weapon by it);
/// - ammunition that no weapon takes, a firearm whose ammunition matches no ammunition template, a battery
///   that no detector takes and a detector whose battery type matches no item;
/// - gear, modules and magazines that stack;
/// - Radiation as a worn modifier, an effect of a usable item that changes nothing, a magazine modifier that
///   raises nothing; a worn modifier, an effect or a skill-maximum rise of a magazine without its BaseValue
///   (the value they apply);
/// - helmets, chests and trousers without their physical, chemical, radiation and psi armour (the workbench
///   modifies those four), a toolset without efficiency, a "Worn_" or
///   "Rusty_" item without its base item;
/// - a helmet, backpack or weapon (detectors included) without its WornSprite, a chest or trousers without
///   their doll pieces;
/// - a missing English text (the shown name and the flavour text), sprite or sound.
std::vector<std::string> CheckItemContent(engine::AssetStore& assets);

}  // namespace greyfen
