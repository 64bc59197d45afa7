#include "engine/services/failures.h"

#include "engine/services/log.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int id;
    Failures::Listener listener;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

}  // namespace

void Failures::Report(std::string_view where, std::string_view message) {
    Log::Error("{} failed: {}", where, message);
    const auto snapshot = Listeners();  // a listener may remove itself
    for (const auto& entry : snapshot) entry.listener(where, message);
}

int Failures::AddListener(Listener listener) {
    static int next = 0;
    Listeners().push_back({++next, std::move(listener)});
    return next;
}

void Failures::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace engine
