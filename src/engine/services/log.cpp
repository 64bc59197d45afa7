/*
 * Passes each log line first to spdlog, if its level is high enough, and then to the registered
 * listeners, on the thread that wrote it. The list of listeners and the id counter are shared by
 * all threads under one mutex, while the print level is atomic and read without it.
 */
#include "engine/services/log.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Registered {
    int id;
    Log::Listener listener;
};

std::vector<Registered>& Listeners() {
    static std::vector<Registered> listeners;
    return listeners;
}

// Lines may come from other threads (a room server inside the game runs on its own).
std::mutex& ListenersMutex() {
    static std::mutex mutex;
    return mutex;
}

int nextListenerId = 1;
std::atomic<LogLevel> printLevel = LogLevel::info;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return spdlog::level::debug;
        case LogLevel::info:
            return spdlog::level::info;
        case LogLevel::warning:
            return spdlog::level::warn;
        case LogLevel::error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // The line goes in as an argument, so braces in it are not read as a format.
    if (level >= printLevel) spdlog::log(ToSpdlog(level), "{}", line);
    std::vector<Registered> listeners;  // a copy: a listener may remove itself
    {
        // The lock ends before the listeners run. The mutex is not recursive, so a listener that
        // logs, adds or removes one would otherwise block on it.
        const std::lock_guard lock(ListenersMutex());
        listeners = Listeners();
    }
    for (const auto& registered : listeners) registered.listener(level, line);
}

int Log::AddListener(Listener listener) {
    const std::lock_guard lock(ListenersMutex());
    Listeners().push_back({nextListenerId, std::move(listener)});
    return nextListenerId++;
}

void Log::RemoveListener(int id) {
    const std::lock_guard lock(ListenersMutex());
    std::erase_if(Listeners(), [id](const Registered& r) { return r.id == id; });
}

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }

}  // namespace engine
