#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

/// Streams an Animator's parameters from the controlling client: every float, int and bool parameter, or
/// the authored `parameters`, and the triggers set since the last network tick. Remote copies set them on
/// their own Animator. The Animator is the authored `animator`, else the first one of the object and its
/// children.
class NetworkAnimator final : public Component, public StreamObserver {
public:
    static void Describe(Schema<NetworkAnimator>& schema) {
        schema.Optional("animator", &NetworkAnimator::animator_);
        schema.Optional("parameters", &NetworkAnimator::parameters_);
    }

    void OnStream(NetStream& stream) override;
    bool StreamsEvent() const override { return !triggers_.empty(); }
    Animator* GetAnimator() const { return animator_.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void TriggerSet(std::string_view name);
    void Write(NetStream& stream);
    void Read(NetStream& stream);

    Ref<Animator> animator_;
    std::vector<std::string> parameters_;
    std::vector<std::string> triggers_;  ///< set since the last tick, each once
    Ref<NetworkView> view_;
};

}  // namespace engine
