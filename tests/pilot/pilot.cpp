#include "pilot/pilot.h"

#include <ostream>

namespace pilot {

bool Pilot::Execute(const std::string& line, std::ostream& out) {
    if (line == "quit") return false;
    out << "error: unknown command: " << line << "\n";
    return true;
}

}  // namespace pilot
