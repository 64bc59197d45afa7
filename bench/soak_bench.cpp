#include "soak_bench.h"

#include "pilot_child.h"
#include "soak/soak.h"

#include <fmt/format.h>

namespace bench {
namespace {

constexpr int kFirstRound = 10;
constexpr int kMeasured = 100;

}  // namespace

std::optional<double> SoakRssGrowthPercent(const std::filesystem::path& pilotProgram,
                                           const std::filesystem::path& contentDir) {
    soak::SoakOptions options;
    options.pilotProgram = pilotProgram;
    options.serverProgram = GREYFEN_SERVER_EXECUTABLE;
    options.contentDir = contentDir;
    options.seed = 7;
    options.gameSeconds = 4 * 3600;  // a ceiling: the run ends at its last change
    options.mostSectorChanges = kFirstRound + kMeasured;
    options.travelWeight = 60;
    options.verbose = true;  // a long run: its progress on standard error, the figure alone on standard output
    std::optional<long long> before, after;
    options.onSectorChange = [&](int change, pid_t pid) {
        if (change == kFirstRound) before = ResidentKb(pid);
        if (change == kFirstRound + kMeasured) after = ResidentKb(pid);
    };
    const soak::SoakReport report = soak::RunSoak(options);
    if (report.Errors() > 0)
        fmt::print(stderr, "soak_rss_growth_pct: the run found {} errors (the sanitizer build counts them)\n",
                   report.Errors());
    if (!before || !after || *before <= 0) {
        fmt::print(stderr, "soak_rss_growth_pct: {} sector changes in {:.0f} s of game time, {} needed\n",
                   report.sectorChanges, report.gameSeconds, kFirstRound + kMeasured);
        return std::nullopt;
    }
    fmt::print(stderr, "soak: {:.1f} MB after {} sector changes, {:.1f} MB after {} more ({:.0f} s of game time)\n",
               static_cast<double>(*before) / 1024, kFirstRound, static_cast<double>(*after) / 1024, kMeasured,
               report.gameSeconds);
    return 100.0 * static_cast<double>(*after - *before) / static_cast<double>(*before);
}

}  // namespace bench
