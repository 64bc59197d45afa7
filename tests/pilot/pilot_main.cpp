#include "pilot/pilot.h"

#include <iostream>
#include <string>

int main() {
    pilot::Pilot pilot;
    std::string line;
    while (std::getline(std::cin, line))
        if (!pilot.Execute(line, std::cout)) break;
    return 0;
}
