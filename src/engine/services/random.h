#pragma once

#include <cstdint>

namespace engine {

/// The one source of chance. Its sequence depends only on the seed, on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();

    /// A uniform integer from min (included) to max (excluded); min when max <= min.
    int Range(int min, int max);
    /// A uniform float from min to max, both included.
    float Range(float min, float max);
    /// A uniform float from 0 (included) to 1 (excluded).
    float Unit();

    /// The run's shared source, which tests and the pilot seed; while a Scope lives, the source that it names.
    static Random& Shared();
    /// The source that dresses a scene: its loot boxes, its people and what they carry. It is kept apart from
    /// the shared one so that what a scene holds does not change the course of a seeded run's fights.
    static Random& Dressing();
    /// The source that a live Scope names, or none.
    static Random* Scoped();
    /// Seeds the shared source and, from the same seed, the dressing one.
    static void SeedRun(std::uint64_t seed);

    /// While it lives, Shared() answers `source`, on this thread. Objects made and routines started meanwhile
    /// keep drawing from it for their whole lives (see SceneObject::ChanceSource).
    class Scope {
    public:
        explicit Scope(Random& source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Random* previous_;
    };

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
