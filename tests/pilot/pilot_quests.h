#pragma once

namespace pilot {

class CommandLine;
class Pilot;

/// The "quests" query: every main quest with its state, its step indexes and its live steps; the "sidequests"
/// query: every board and faction slot with its quest, and the player's reputations.
void AddQuestQueries(Pilot& pilot);

/// Test tooling: "quest talk ENTITY", "quest deliver", "quest claim" and "quest action TYPE" report to the
/// quest hub what the dialogue window, the quest window's claim button and the workbench popups report in play,
/// for where a playthrough cannot reach them yet. Visits, finds and kills come from real play.
void QuestCommand(Pilot& pilot, const CommandLine& command);

}  // namespace pilot
