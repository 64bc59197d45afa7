#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { debug, info, warning, error };

/// The developer log. Every line also reaches the listeners, so that tests can fail on errors they did not expect.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view line);

    /// Adds a listener and returns the id that removes it.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Lines below this level are not printed (listeners still hear them).
    static void SetPrintLevel(LogLevel level);
};

}  // namespace engine
