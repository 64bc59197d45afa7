#pragma once

#include "engine/net/net_value.h"
#include "engine/net/protocol.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_client.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class RoomService;

/// The streamed state of one view in one network tick: the controlling client writes values, the others
/// read them back in the same order.
class NetStream {
public:
    explicit NetStream(NetArray& written) : values_(&written), writing_(true) {}
    NetStream(const NetArray& received, int sender, double age)
        : values_(const_cast<NetArray*>(&received)), sender_(sender), age_(age) {}

    bool IsWriting() const { return writing_; }
    bool IsReading() const { return !writing_; }

    template <class T>
    void Send(const T& value) {
        values_->push_back(ToNet(value));
    }
    /// The next value; false, leaving `out` as it is, when there is none left or it is of another kind.
    template <class T>
    bool Receive(T& out) {
        if (next_ >= values_->size()) return false;
        return NetCodec<T>::FromNet((*values_)[next_++], out);
    }

    /// The player who sent this state, and how long ago in seconds as far as this client can tell.
    int Sender() const { return sender_; }
    double Age() const { return age_; }

private:
    NetArray* values_;
    std::size_t next_ = 0;
    bool writing_ = false;
    int sender_ = 0;
    double age_ = 0;
};

/// A component whose state its view streams: every component of the view's object that implements this, in
/// component order, writes on the controlling client and reads on the others each network tick.
/// A view whose state is the same as in its last tick is streamed again only after a few quiet ticks (see
/// RoomService::SetQuietTicks); an observer whose state this tick carries a one-off event says so here.
class StreamObserver {
public:
    virtual ~StreamObserver() = default;
    virtual void OnStream(NetStream& stream) = 0;
    /// Whether the next write carries something that happens once (a trigger), which a repeat of the same
    /// values must still deliver.
    virtual bool StreamsEvent() const { return false; }
};

/// A component told when the room service has made its object, on every client, before it starts.
class NetworkCreated {
public:
    virtual ~NetworkCreated() = default;
    virtual void OnNetworkCreated(const NetPlayer& creator) = 0;
};

/// The network identity of an object: its view id, owner and remote calls. A view placed in a scene has an
/// authored id below protocol::kViewBlock, the same on every client; the room service numbers the views of
/// objects that it makes. Calls reach every component whose type declares the method with Schema::Remote on
/// the object and on the objects below it, down to any that has a view of its own, hidden objects and
/// disabled components included.
class NetworkView final : public Component {
public:
    static void Describe(Schema<NetworkView>& schema);

    std::int64_t ViewId() const { return viewId_; }
    bool IsSceneView() const { return viewId_ > 0 && viewId_ < protocol::kViewBlock; }
    bool IsRoomObject() const { return ownerNumber_ == 0; }
    /// Whether this client drives the object: its owner while the owner is in the room, else the master
    /// client for room objects and for objects whose owner left. Offline always true.
    bool IsMine() const;
    int OwnerNumber() const { return ownerNumber_; }
    int CreatorNumber() const { return creatorNumber_; }
    int ControllerNumber() const;
    const NetArray& InstantiationData() const { return instantiationData_; }
    const std::string& TemplateName() const { return templateName_; }

    /// Gives the object to another player (0: the room); only its controller may.
    void TransferOwnership(int newOwner);

    /// Sends a call by name. The local copy runs at once, inside this call, when the target includes this
    /// client; offline it only runs locally. Arguments travel through NetCodec.
    template <class... A>
    void Call(std::string_view method, protocol::CallTarget target, const A&... arguments) {
        CallWith(method, target, NetArray{ToNet(arguments)...}, false);
    }
    /// A buffered call to all that replaces this client's earlier buffered copy of the same method. It tells
    /// the view's latest state, so it goes out as CallLatest does.
    template <class... A>
    void CallSuperseding(std::string_view method, const A&... arguments) {
        CallWith(method, protocol::CallTarget::allBuffered, NetArray{ToNet(arguments)...}, true, 0, true);
    }
    /// A call to all that tells the view's latest state: the local copy runs at once, the others' copy goes
    /// out with the next network tick, and a later call of the same method before then takes its place.
    /// Whatever else is sent through the view sends it first.
    template <class... A>
    void CallLatest(std::string_view method, const A&... arguments) {
        CallWith(method, protocol::CallTarget::all, NetArray{ToNet(arguments)...}, false, 0, true);
    }
    /// A call to one player of the room alone, not kept for later joiners; to this client itself it runs here
    /// only, and offline nowhere.
    template <class... A>
    void CallTo(int player, std::string_view method, const A&... arguments) {
        CallWith(method, protocol::CallTarget::player, NetArray{ToNet(arguments)...}, false, player);
    }
    /// `latest`: held to the next network tick, replaced by a later call of the same method and target.
    void CallWith(std::string_view method, protocol::CallTarget target, NetArray arguments, bool supersede,
                  int player = 0, bool latest = false);

    /// Runs a call on this object's components as if it had arrived; answers false when no component took it.
    bool Dispatch(std::string_view method, const NetArray& arguments, const CallInfo& info);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class RoomService;

    std::int64_t viewId_ = 0;
    int ownerNumber_ = 0;
    int creatorNumber_ = 0;
    std::string templateName_;
    NetArray instantiationData_;
    bool destroyedByNetwork_ = false;
};

}  // namespace engine
