// The line protocol over the pilot: one command a line, each answer a line starting with "ok" or "error:".
// An answer of several lines says how many follow: "ok 3 controls", then three lines.
#include "pilot/command_line.h"
#include "pilot/pilot.h"
#include "pilot/pilot_anomalies.h"
#include "pilot/pilot_player.h"
#include "pilot/pilot_quests.h"
#include "pilot/showcase/enter_sector.h"

#include "app/game.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace pilot {
namespace {

// Reads one text command, runs it through the pilot's public calls and writes the answer. Execute
// is the outer layer: it calls RunCommand, turns an exception into an "error:" line, records the
// failure and decides whether the session goes on. RunCommand parses the line and picks the branch
// by the command's name. Simple commands write "ok" after their work is done, so one that throws
// leaves just the error line as its answer.
nlohmann::json RectJson(const engine::CanvasRect& rect) {
    // Two corners, not a corner and a size: a control from (10, 20) to (110, 60) gives
    // [10,20,110,60].
    return nlohmann::json::array({rect.min.x, rect.min.y, rect.max.x, rect.max.y});
}

// The match is exact, so "Down" with a capital is refused.
KeyAction ParseKeyAction(const std::string& word) {
    if (word == "press") return KeyAction::press;
    if (word == "down") return KeyAction::down;
    if (word == "up") return KeyAction::up;
    throw PilotError("key: the action is press, down or up, not " + word);
}

// Converts to int and back and compares: 3 survives as 3, while 2.5 comes back as 2 and is
// refused. Negative whole numbers pass.
int WholeNumber(const CommandLine& command, std::size_t index, const char* what) {
    const double value = command.Number(index, what);
    if (value != static_cast<double>(static_cast<int>(value)))
        throw PilotError(command.name + ": " + what + " must be a whole number");
    return static_cast<int>(value);
}

}  // namespace

// RunCommand counts the line breaks in this text to announce how many lines follow, so an entry
// has to end in "\n". A string split over several literals is still one line, as the literals are
// joined before the count.
std::string Pilot::Help() {
    return "tap CONTROL                  down and up on a control (its name or path)\n"
           "hold CONTROL                 a finger down on a control, kept there\n"
           "release CONTROL              lifts the finger that holds a control or the stick\n"
           "drag FROM TO [SECONDS]       from a control or canvas point x,y to another (0.5 s)\n"
           "stick X Y [SECONDS]          pushes the stick toward x,y (length 1 is full) for a time (0.5 s;"
           " 0 holds it)\n"
           "stick release                lifts the finger from the stick\n"
           "walk TARGET [TIMEOUT] [DIST] steers the stick to a place x,y or an object until the walker is near"
           " (10 s, 0.5)\n"
           "walker OBJECT                the object that walk moves (default: the one tagged Player; in a room the"
           " local character)\n"
           "key NAME [press|down|up]     a key (\"Space\", \"W\", \"Escape\"...)\n"
           "type TEXT                    types text into the focused field\n"
           "wait SECONDS                 runs the game for a time\n"
           "frames N                     runs N frames\n"
           "controls                     the visible controls, one JSON object a line\n"
           "texts                        the visible texts, one JSON object a line\n"
           "state QUERY                  game state as JSON: scenes, object PATH, find NAME, animator PATH,"
           " sounds, time, player, piles, npcs [RADIUS], zones, anomalies, detector, quests [ID]\n"
           "shot FILE                    writes the current frame as a PNG\n"
           "pause                        as the window being minimised\n"
           "resume                       as the window being restored\n"
           "load SCENE                   loads a scene in place of the others\n"
           "enter CHARACTER [SECTOR] [CLASS]\n"
           "                             a new character of that name and class (stalker), stored and played into\n"
           "                             a sector (Sector13)\n"
           "online connect|create ROOM [MAX]|join ROOM|rejoin ROOM|random [MAX]|leave [inactive]|disconnect\n"
           "                             the room service: connects, makes or enters a room, leaves\n"
           "prepare KEY=VALUE...         test tooling: health, hunger, thirst, neuro, rubles, level, rep=FACTION:N,"
           " give=ID[xN], wear=PERCENT,"
           " kills=N (the boss zones' counts), as a prepared save\n"
           "scan find|lose               test tooling: the interaction button, the scan's chance prepared\n"
           "quest talk ENTITY|deliver|claim|action TYPE  test tooling: a quest report that play cannot make yet\n"
           "help                         this list\n"
           "quit                         ends the session (as the game quitting does)\n";
}

bool Pilot::Execute(const std::string& line, std::ostream& out) {
    bool keepGoing = true;
    // Describes this command alone and so is cleared here; failed_ is not, and keeps an earlier
    // failure for the whole session.
    lastFailed_ = false;
    try {
        RunCommand(line, out, keepGoing);
    } catch (const std::exception& error) {
        lastFailed_ = failed_ = true;
        // An error message may list candidates over several lines; folded into one, it cannot be
        // taken for further answers.
        out << "error: " << OneLine(error.what()) << "\n";
    }
    // Flushed at once, so that a program waiting on the other end of a pipe gets the answer before
    // it sends its next command.
    out.flush();
    // A game that has quit (its own Quit button, say) would have ended the program.
    return keepGoing && !game_->GetEngine().QuitRequested();
}

void Pilot::RunCommand(const std::string& line, std::ostream& out, bool& keepGoing) {
    // Declared outside the try block, because the parsed command is used after it.
    std::optional<CommandLine> parsed;
    try {
        parsed = CommandLine::Parse(line);
    } catch (const std::invalid_argument& error) {
        // Rethrown with the same message as PilotError, the type that the other command failures
        // use.
        throw PilotError(error.what());
    }
    if (!parsed) return;  // a blank line or a comment answers nothing
    const CommandLine& command = *parsed;
    const std::string& name = command.name;
    // Checks the upper limit of the words after the name. The branches call it before they act, so
    // a stray argument stops the command before it touches the game.
    auto expectAtMost = [&](std::size_t count) {
        if (command.words.size() > count) throw PilotError(name + ": too many arguments");
    };

    if (name == "help") {
        const std::string help = Help();
        out << "ok " << std::count(help.begin(), help.end(), '\n') << " lines\n" << help;
    } else if (name == "quit") {
        // Clears the flag and nothing more: the "ok" is still written and flushed before Execute
        // returns false.
        keepGoing = false;
        out << "ok\n";
    } else if (name == "tap" || name == "hold" || name == "release") {
        expectAtMost(1);
        const std::string& control = command.Word(0, "control");
        if (name == "tap")
            Tap(control);
        else if (name == "hold")
            Hold(control);
        else
            Release(control);
        out << "ok\n";
    } else if (name == "drag") {
        expectAtMost(3);
        Drag(command.Word(0, "start"), command.Word(1, "end"), command.NumberOr(2, 0.5));
        out << "ok\n";
    } else if (name == "stick") {
        // Tested before the numbers, since "release" would otherwise be read as x. The check for
        // an empty list guards words[0].
        if (!command.words.empty() && command.words[0] == "release") {
            expectAtMost(1);
            ReleaseStick();
        } else {
            expectAtMost(3);
            // A time left out means 0.5 seconds, while an explicit 0 keeps the stick pushed after
            // the command has answered.
            Stick(static_cast<float>(command.Number(0, "x")), static_cast<float>(command.Number(1, "y")),
                  command.NumberOr(2, 0.5));
        }
        out << "ok\n";
    } else if (name == "walk") {
        expectAtMost(3);
        // "walk 3,4 20" steers to the point 3,4 with 20 seconds to get there and the default
        // distance of 0.5; to change the distance, the timeout has to be given too.
        WalkTo(command.Word(0, "target"), command.NumberOr(1, 10), static_cast<float>(command.NumberOr(2, 0.5)));
        out << "ok\n";
    } else if (name == "walker") {
        expectAtMost(1);
        SetWalker(command.Word(0, "object"));
        out << "ok\n";
    } else if (name == "key") {
        expectAtMost(2);
        Key(command.Word(0, "key"), command.words.size() > 1 ? ParseKeyAction(command.words[1]) : KeyAction::press);
        out << "ok\n";
    } else if (name == "type") {
        // Takes the rest of the line as it is, without a limit on words, because the text may hold
        // spaces.
        Type(command.Rest(0));
        out << "ok\n";
    } else if (name == "wait") {
        expectAtMost(1);
        Wait(command.Number(0, "seconds"));
        out << "ok\n";
    } else if (name == "frames") {
        expectAtMost(1);
        Frames(WholeNumber(command, 0, "count"));
        out << "ok\n";
    } else if (name == "controls") {
        expectAtMost(0);
        // Collected before anything is written: the first line needs the count, and a failure here
        // leaves no half-written answer.
        const auto controls = Controls();
        out << "ok " << controls.size() << " controls\n";
        for (const ControlInfo& control : controls)
            out << nlohmann::json{{"name", control.name},
                                  {"path", control.path},
                                  {"rect", RectJson(control.rect)},
                                  {"reachable", control.reachable}}
                       .dump()
                << "\n";
    } else if (name == "texts") {
        expectAtMost(0);
        // Gathered before the first line is written, as with the controls.
        const auto texts = Texts();
        out << "ok " << texts.size() << " texts\n";
        for (const TextInfo& text : texts)
            out << nlohmann::json{{"path", text.path}, {"text", text.text}, {"rect", RectJson(text.rect)}}.dump()
                << "\n";
    } else if (name == "state") {
        // The query is the rest of the line, so its name and its argument travel together, as in
        // "object PATH".
        const nlohmann::json state = State(command.Rest(0));
        // dump() without an indent stays on one line, and line breaks inside strings come out
        // escaped, so the answer keeps to the protocol.
        out << "ok " << state.dump() << "\n";
    } else if (name == "shot") {
        expectAtMost(1);
        // Shot writes the file and returns the picture, whose size is the answer: "ok 1920x1080"
        // for a picture of that size.
        const engine::Image image = Shot(command.Word(0, "file"));
        out << "ok " << image.width << "x" << image.height << "\n";
    } else if (name == "pause" || name == "resume") {
        expectAtMost(0);
        name == "pause" ? Pause() : Resume();
        out << "ok\n";
    } else if (name == "enter") {
        expectAtMost(3);
        // The record is made first and then played into the sector. The class is the third word,
        // so choosing one means naming the sector as well; left out, they are "stalker" and
        // "Sector13".
        EnterSector(*this,
                    StalkerRecord(*this, command.Word(0, "character"), {1, 2, 1, 2},
                                  command.words.size() > 2 ? command.words[2] : std::string("stalker")),
                    command.words.size() > 1 ? command.words[1] : std::string("Sector13"));
        out << "ok\n";
    } else if (name == "prepare") {
        // No limit on the words here, since the command takes a list of KEY=VALUE pairs.
        Prepare(*this, command);
        out << "ok\n";
    } else if (name == "scan") {
        // The whole command is passed on, and PreparedScan checks the word itself.
        PreparedScan(*this, command);
        out << "ok\n";
    } else if (name == "quest") {
        QuestCommand(*this, command);
        out << "ok\n";
    } else if (name == "online") {
        expectAtMost(3);
        // Unlike its neighbours this branch writes no "ok" of its own: Online is given the stream
        // for its answer.
        Online(command, out);
    } else if (name == "load") {
        expectAtMost(1);
        LoadScene(command.Word(0, "scene"));
        out << "ok\n";
    } else {
        // Execute reports this as an error and the session goes on, so a mistyped command does not
        // end a run.
        throw PilotError("unknown command " + name + " (help lists them)");
    }
}

}  // namespace pilot
