#pragma once

#include "engine/net/network_view.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace netyard {

/// A token of the test room: it circles while this client drives it, and remembers every call it heard
/// with its sender and whether it was a replay, and whether that came before its start. A paint tints its
/// sprite.
class NetYardToken final : public engine::Component, public engine::NetworkCreated {
public:
    static void Describe(engine::Schema<NetYardToken>& schema);

    void Ring(int count, const engine::CallInfo& info);
    void Paint(std::string colour, const engine::CallInfo& info);
    void OnNetworkCreated(const engine::NetPlayer& creator) override;

    nlohmann::json State() const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Heard {
        std::string method;
        std::string argument;
        int sender;
        bool replay;
        bool beforeStart;
    };

    float radius_ = 2;
    float speed_ = 1;  ///< radians a second
    std::vector<Heard> heard_;
    std::string colour_;
    int creator_ = -1;
    bool started_ = false;
    bool driving_ = false;  ///< this client drove it in the last frame
    float angle_ = 0;
    glm::vec2 centre_{0, 0};
};

}  // namespace netyard
