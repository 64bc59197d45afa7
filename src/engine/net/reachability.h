#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace engine {

/// Whether the device has a way to the internet as far as it can tell without asking anyone: some network
/// interface other than loopback is up and has an address. Nothing is sent.
bool InternetReachable();

/// Makes InternetReachable answer a fixed value (a test, a setting); nothing goes back to asking the device.
void SetInternetReachableOverride(std::optional<bool> reachable);

/// A question that may take long (a web request) asked on a thread of its own, whose answer the main thread
/// polls. Nothing waits for the question: a probe dropped before the answer came leaves the thread to finish
/// on its own, and its answer goes nowhere.
class BackgroundProbe {
public:
    /// Starts asking; the question runs on its own thread and must not touch the scenes.
    explicit BackgroundProbe(std::function<bool()> question);
    ~BackgroundProbe();
    BackgroundProbe(const BackgroundProbe&) = delete;
    BackgroundProbe& operator=(const BackgroundProbe&) = delete;

    /// The answer once the question has been answered, else nothing; a question that threw answers false.
    std::optional<bool> Answer() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace engine
