#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

/// A gesture of a seeded random run: a name for the failure message, a weight among the others, what it does.
struct WeightedGesture {
    const char* name;
    int weight;
    std::function<void()> act;
};

/// Makes `count` gestures drawn by weight from the random source; after each, `check` gets a text naming the
/// seed, the step and the gesture, and returns false to stop the run.
inline void RunGestures(std::mt19937& random, unsigned seed, int count, const std::vector<WeightedGesture>& gestures,
                        const std::function<bool(const std::string&)>& check) {
    int total = 0;
    for (const WeightedGesture& gesture : gestures) total += gesture.weight;
    for (int step = 0; step < count; ++step) {
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
        const WeightedGesture* chosen = &gestures.front();
        for (const WeightedGesture& gesture : gestures) {
            if (pick < gesture.weight) {
                chosen = &gesture;
                break;
            }
            pick -= gesture.weight;
        }
        chosen->act();
        if (!check("seed " + std::to_string(seed) + ", gesture " + std::to_string(step) + " (" + chosen->name + ")"))
            return;
    }
}

}  // namespace testing_support
