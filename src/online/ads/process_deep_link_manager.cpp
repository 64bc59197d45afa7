/*
 * Keeps one published manager in a static reference and stores in it the address the game was
 * opened with, or kNoLink; LaunchAddress must therefore be set before the manager is created.
 */
#include "online/ads/process_deep_link_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <utility>

namespace greyfen {
namespace {

engine::Ref<ProcessDeepLinkManager>& InstanceRef() {
    static engine::Ref<ProcessDeepLinkManager> instance;
    return instance;
}

}  // namespace

void ProcessDeepLinkManager::Describe(engine::Schema<ProcessDeepLinkManager>&) {}

ProcessDeepLinkManager* ProcessDeepLinkManager::Instance() { return InstanceRef().Get(); }

void ProcessDeepLinkManager::OnCreate() {
    // A duplicate leaves before it touches the published reference or handles the link a second
    // time.
    if (Instance() && Instance() != this) {
        Owner().Destroy();
        return;
    }
    InstanceRef() = this;
    if (!LaunchAddress.empty())
        OnDeepLinkActivated(LaunchAddress);
    else
        _deeplinkURL = kNoLink;
}

void ProcessDeepLinkManager::Start() {
    // Moved out of its scene once that scene is built, not while it is.
    if (Instance() == this) Owner().KeepAcrossLoads();
}

void ProcessDeepLinkManager::OnDestroy() {
    // A duplicate's destruction must not unpublish the first manager.
    if (Instance() == this) InstanceRef() = nullptr;
}

void ProcessDeepLinkManager::OnDeepLinkActivated(std::string url) {
    _deeplinkURL = std::move(url);
    engine::Log::Info("Deep Link Activated: {}", _deeplinkURL);
}

}  // namespace greyfen
