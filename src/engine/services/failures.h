#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Callbacks, listeners and routines that the engine ended because they threw. Each is written to the log
/// as an error ("WHERE failed: MESSAGE") and handed to the listeners (crash reporting).
class Failures {
public:
    using Listener = std::function<void(std::string_view where, std::string_view message)>;

    static void Report(std::string_view where, std::string_view message);
    /// Adds a listener and returns the id that removes it.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
