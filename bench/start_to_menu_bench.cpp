/*
 * Launches the pilot program again and again, exchanging text lines with each child process, and
 * takes the middle of the measured times as the result.
 */
#include "start_to_menu_bench.h"

#include "pilot_child.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {
namespace {

std::optional<double> OneStart(const std::filesystem::path& program, const std::filesystem::path& contentDir) {
    const auto start = std::chrono::steady_clock::now();
    PilotChild child(program, {"--content-dir", contentDir.string(), "--ready"});
    std::string line;
    // Ready once the menu scene is live; the next frame is its first drawn one.
    if (!child.ReadLine(line) || line.rfind("ok", 0) != 0) return std::nullopt;
    if (!child.Ask("frames 1")) return std::nullopt;
    // Read before Quit, so the child's shutdown stays out of the span.
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    child.Quit();
    return spent.count();
}

}  // namespace

std::optional<double> StartToMenuMs(const std::filesystem::path& pilotProgram, const std::filesystem::path& contentDir,
                                    int starts) {
    std::vector<double> spans;
    for (int i = 0; i < starts; ++i) {
        const auto span = OneStart(pilotProgram, contentDir);
        if (!span) return std::nullopt;
        spans.push_back(*span);
    }
    std::sort(spans.begin(), spans.end());
    // With 5 spans this is index 2, the third shortest; an even count such as 4 gives the upper of
    // the two middle ones.
    return spans[spans.size() / 2];
}

}  // namespace bench
