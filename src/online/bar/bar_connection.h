#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class BackgroundProbe;
}

namespace greyfen {

/// The bar's start-up: unless the bar's room was just lost, it checks that the internet can be reached and
/// then has the room connection join or create the bar's room; without the internet the bar stays offline.
class BarConnection final : public engine::Component {
public:
    static void Describe(engine::Schema<BarConnection>& schema) {
        schema.Optional("probeAddress", &BarConnection::probeAddress);
    }

    /// Answers whether the web page of an address could be had (a non-error status); runs on a thread of its
    /// own, which the scene's end does not wait for.
    using Probe = std::function<bool(const std::string& address)>;
    /// Replaces the probe (tests); an empty function restores the web request.
    static void SetProbe(Probe probe);

    /// The web page whose answer tells that the internet is reachable; empty: reachable without asking.
    std::string probeAddress;

    BarConnection();
    ~BarConnection() override;

protected:
    void Start() override;
    void Update() override;

private:
    void Reached(bool reachable);

    std::unique_ptr<engine::BackgroundProbe> probing_;
};

}  // namespace greyfen
