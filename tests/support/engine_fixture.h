#pragma once

#include "engine/scene/engine.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

/// An engine on a manual clock, one scene, and a log watch: a test fails on any error line it did not expect.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_({.clock = &clock_, .capFrameRate = false}) {
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) errors_.emplace_back(line);
        });
        scene_ = &engine_.Scenes().CreateScene("Test");
    }
    ~EngineTest() override {
        engine::Log::RemoveListener(listener_);
        for (const auto& error : errors_) ADD_FAILURE() << "unexpected error line: " << error;
    }

    /// Runs frames of 1/60 s for the given game time.
    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        clock_.Advance(1.0 / 60.0);
        engine_.Frame();
    }

    /// Takes the error lines seen so far, so that they count as expected.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

    engine::ManualClock clock_;
    engine::Engine engine_;
    engine::Scene* scene_ = nullptr;

private:
    int listener_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace testing_support
