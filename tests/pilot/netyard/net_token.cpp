/*
 * Circles an object around a fixed centre on the client that owns it and logs the remote calls
 * that reach it. Update moves the object only while its network view belongs to this client, and
 * relies on the centre that Start has set. The log, the colour and the view's data leave through
 * State as JSON.
 */
#include "pilot/netyard/net_token.h"

#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/render/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace netyard {

void NetYardToken::Describe(engine::Schema<NetYardToken>& schema) {
    schema.Optional("radius", &NetYardToken::radius_);
    schema.Optional("speed", &NetYardToken::speed_);
    schema.Remote("Ring", &NetYardToken::Ring);
    schema.Remote("Paint", &NetYardToken::Paint);
}

void NetYardToken::Ring(int count, const engine::CallInfo& info) {
    // The count is kept as text so that both calls share one record. Start sets started_, so a
    // call heard earlier is marked beforeStart.
    heard_.push_back({"Ring", std::to_string(count), info.sender, info.replay, !started_});
}

void NetYardToken::Paint(std::string colour, const engine::CallInfo& info) {
    colour_ = colour;
    auto* sprite = Owner().GetComponent<engine::SpriteRenderer>();
    // A colour that does not parse is still stored and logged; only the tint is left out.
    if (const auto tint = engine::Color::Parse(colour_); sprite && tint) sprite->SetColor(*tint);
    heard_.push_back({"Paint", std::move(colour), info.sender, info.replay, !started_});
}

void NetYardToken::OnNetworkCreated(const engine::NetPlayer& creator) { creator_ = creator.number; }

void NetYardToken::Start() {
    started_ = true;
    // The authored position is the circle's point at angle 0: at (5, 1) with radius 2 the centre
    // is (3, 1).
    centre_ = Owner().Position() - glm::vec2(radius_, 0);
}

void NetYardToken::Update() {
    auto* view = Owner().GetComponent<engine::NetworkView>();
    const bool mine = view && view->IsMine();
    const bool takenOver = mine && !driving_;
    driving_ = mine;
    if (!mine) return;
    if (takenOver) {
        // Driven from here from now on (made here, or its owner left): go on from where it is.
        const glm::vec2 offset = Owner().Position() - centre_;
        // A token exactly on its centre has no direction, so the old angle stays.
        if (offset != glm::vec2(0, 0)) angle_ = std::atan2(offset.y, offset.x);
    }
    angle_ += speed_ * engine::Engine::Current().GetTime().deltaTime;
    Owner().SetPosition(centre_ + radius_ * glm::vec2(std::cos(angle_), std::sin(angle_)));
}

nlohmann::json NetYardToken::State() const {
    nlohmann::json heard = nlohmann::json::array();
    for (const Heard& entry : heard_)
        heard.push_back({{"method", entry.method},
                         {"argument", entry.argument},
                         {"sender", entry.sender},
                         {"replay", entry.replay},
                         {"beforeStart", entry.beforeStart}});
    const auto* view = Owner().GetComponent<engine::NetworkView>();
    const glm::vec2 position = Owner().Position();
    // Without a view, both the id and the owner read 0.
    return {{"viewId", view ? view->ViewId() : 0},
            {"owner", view ? view->OwnerNumber() : 0},
            {"mine", view && view->IsMine()},
            {"creator", creator_},
            {"position", {position.x, position.y}},
            {"colour", colour_},
            {"heard", heard}};
}

}  // namespace netyard
