/*
 * Generates seeded random numbers and keeps the process-wide sources of them. Seed fills the state
 * words, Next steps them, and Range and Unit turn its 64-bit results into the wanted span. Shared
 * answers the source of the innermost Scope on the calling thread, or else the base one; the
 * dressing, spawning and scenery sources are reached directly and are not switched by a Scope.
 */
#include "engine/services/random.h"
#include "engine/services/spawning_random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed itself, so each word comes from another counter value. The mixing is
    // one to one, hence at most one word is zero and the generator cannot get stuck at all zeros.
    for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**: small, fast and the same everywhere, unlike the standard distributions.
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // For a span of 10 the limit is 18446744073709551610, a multiple of 10, so every remainder is
    // equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the biased tail
    std::uint64_t draw;
    do draw = Next();
    while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>((1ULL << 53) - 1);  // [0, 1]
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

float Random::Unit() {
    float value;
    do value = static_cast<float>(Next() >> 40) / static_cast<float>(1ULL << 24);
    while (value >= 1.0f);
    return value;
}

namespace {

thread_local Random* scoped = nullptr;

Random& Base() {
    static Random shared;
    return shared;
}

}  // namespace

Random& Random::Shared() { return scoped ? *scoped : Base(); }

Random& Random::Dressing() {
    static Random dressing(0x64726573u);
    return dressing;
}

Random& SpawningRandom() {
    static Random spawning(0x616e6f6du);
    return spawning;
}

Random& SceneryRandom() {
    static Random scenery(0x73636e79u);
    return scenery;
}

Random* Random::Scoped() { return scoped; }

void Random::SeedRun(std::uint64_t seed) {
    // Base rather than Shared, so a live Scope does not divert the seed to its own source. The
    // constants keep the streams apart though they start from one seed.
    Base().Seed(seed);
    Dressing().Seed(seed ^ 0x9c3f5a17d2e8b641ULL);
    SpawningRandom().Seed(seed ^ 0x3b84e1f05c27d96aULL);
    SceneryRandom().Seed(seed ^ 0x5e1d0a9b47c3f286ULL);
}

// Scopes may nest, provided that they end in reverse order and on the thread that made them.
Random::Scope::Scope(Random& source) : previous_(scoped) { scoped = &source; }

Random::Scope::~Scope() { scoped = previous_; }

}  // namespace engine
