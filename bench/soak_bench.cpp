#include "soak_bench.h"

#include "pilot_child.h"
#include "soak/soak.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <set>
#include <string>

namespace bench {
namespace {

constexpr int kFirstRound = 10;
constexpr int kMeasured = 100;

/// The run ends at its next gesture once this is set: by its last measured change, or by SIGTERM or SIGINT.
std::atomic<bool> stopping{false};
volatile std::sig_atomic_t stoppedBy = 0;

void StopOnSignal(int signal) {
    stoppedBy = signal;
    stopping = true;
}

}  // namespace

std::optional<double> SoakRssGrowthPercent(const std::filesystem::path& pilotProgram,
                                           const std::filesystem::path& contentDir) {
    soak::SoakOptions options;
    options.pilotProgram = pilotProgram;
    options.serverProgram = GREYFEN_SERVER_EXECUTABLE;
    options.contentDir = contentDir;
    options.seed = 7;
    options.gameSeconds = 6 * 3600;  // a ceiling: the run ends at its last change
    options.travelWeight = 60;
    options.verbose = true;  // a long run: its progress on standard error, the figure alone on standard output
    // The first round fills what a long session keeps: a sector's first visit loads its pictures and sounds
    // for good (some 17 MB at the first entry of Sector6, flat on every later visit). It lasts 10 changes and
    // until the last sector first entered; a sector first entered later starts the 100 measured changes again.
    std::set<std::string> entered;
    int roundEnd = 0;
    stopping = false;
    stoppedBy = 0;
    options.stop = &stopping;
    std::optional<long long> before, after;
    options.onSectorChange = [&](int change, pid_t pid, const std::string& sector) {
        const bool first = entered.insert(sector).second;
        const auto resident = ResidentKb(pid);
        if (resident)
            fmt::print(stderr, "soak: change {} into {}: {:.1f} MB resident\n", change, sector,
                       static_cast<double>(*resident) / 1024);
        if (change < kFirstRound || (roundEnd > 0 && !first)) {
            if (roundEnd > 0 && change == roundEnd + kMeasured) {
                after = resident;
                stopping = true;
            }
            return;
        }
        if (roundEnd == 0 || first) {
            roundEnd = change;
            before = resident;
        }
    };
    // A stopped bench would leave the run's game and room server behind: the run ends them first, then the
    // bench ends by the same signal.
    const auto onTerm = std::signal(SIGTERM, StopOnSignal), onInt = std::signal(SIGINT, StopOnSignal);
    const soak::SoakReport report = soak::RunSoak(options);
    std::signal(SIGTERM, onTerm);
    std::signal(SIGINT, onInt);
    if (const int signal = stoppedBy; signal != 0) {
        fmt::print(stderr, "soak: stopped by signal {} after {} sector changes; its programs have ended\n", signal,
                   report.sectorChanges);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    if (report.Errors() > 0)
        fmt::print(stderr, "soak_rss_growth_pct: the run found {} errors (the sanitizer build counts them)\n",
                   report.Errors());
    if (!before || !after || *before <= 0) {
        fmt::print(stderr,
                   "soak_rss_growth_pct: {} sector changes in {:.0f} s of game time, {} needed after the first round\n",
                   report.sectorChanges, report.gameSeconds, kMeasured);
        return std::nullopt;
    }
    fmt::print(stderr, "soak: {:.1f} MB after {} sector changes, {:.1f} MB after {} more ({:.0f} s of game time)\n",
               static_cast<double>(*before) / 1024, roundEnd, static_cast<double>(*after) / 1024, kMeasured,
               report.gameSeconds);
    return 100.0 * static_cast<double>(*after - *before) / static_cast<double>(*before);
}

}  // namespace bench
