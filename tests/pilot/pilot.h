#pragma once

#include <iosfwd>
#include <string>

namespace pilot {

/// Runs the game without a window and answers one command a line.
class Pilot {
public:
    /// Executes one command line and writes its answer; returns false once the session should end.
    bool Execute(const std::string& line, std::ostream& out);
};

}  // namespace pilot
