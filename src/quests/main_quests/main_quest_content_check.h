#pragma once

#include <string_view>

namespace greyfen {

class QuestWorld;

/// Checks one main quest file and throws ContentError naming every fault, each as "place: message" after the
/// file's name, the place being a field of the quest or the path of one of its steps:
/// - the file loads as a QuestInfoSO (a file whose name starts with "_" is a base and only has to load), and
///   its prerequisites and next quest are quests of the chain;
/// - its reward items are item templates of the item database;
/// - every step template loads and carries one of the seven step kinds, in the list its IsAdditionalQuest
///   says; there is at most one additional step, a main step begins it, and a delivery is that additional step
///   (only a talk's dialogue hands items over);
/// - a talk step's NPC stands in the step's sector, a find step spawns its NPC at points on its sector's map,
///   and a kill step's creature spawns in its sector; each of these NPCs has an entity name and a shown name;
/// - a visit step's place lies on its sector's map;
/// - a delivery asks for item templates of the database, by their id, name, kind and rarity;
/// - an action step's action is reported by a quest action area of a sector or of the step's start object,
///   or is one that the workbench (dismantling, modification) or the shelter (a bed) reports;
/// - every text that the quest and its steps show exists in English: the quest's name and part, each step's
///   description, to-do line and start message, the names of NPCs, places and items, and every line and
///   answer of a talk's dialogue.
void CheckMainQuestFile(std::string_view path, QuestWorld& world);

}  // namespace greyfen
