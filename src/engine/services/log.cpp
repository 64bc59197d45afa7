#include "engine/services/log.h"

#include <spdlog/spdlog.h>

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

int nextListenerId = 1;
LogLevel printLevel = LogLevel::info;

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
    if (level >= printLevel) spdlog::log(ToSpdlog(level), "{}", line);
    auto listeners = Listeners();  // a listener may remove itself
    for (const auto& registered : listeners) registered.listener(level, line);
}

int Log::AddListener(Listener listener) {
    Listeners().push_back({nextListenerId, std::move(listener)});
    return nextListenerId++;
}

void Log::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](const Registered& r) { return r.id == id; });
}

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }

}  // namespace engine
