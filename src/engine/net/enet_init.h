#pragma once

struct _ENetHost;
struct _ENetPeer;

namespace engine {

/// One hold on the process's network library. The library is set up when the first hold is taken and torn
/// down when the last one goes, so that the room client and a room server in the same process share it.
/// Holds may be taken and dropped on any thread.
class EnetInit {
public:
    EnetInit();
    ~EnetInit();
    EnetInit(const EnetInit&) = delete;
    EnetInit& operator=(const EnetInit&) = delete;

    /// False when the library could not be set up; nothing of it may be used then.
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

/// Keeps the transport from thinning out what goes unreliably to the peer. By default the transport drops
/// unreliable packets, up to all of them and for seconds, whenever a round trip comes back much slower than
/// the last ones; a client's round trip is measured by its frames, so one slow frame is enough. Streamed
/// state is a few small packets a second, and a change that shows in it once (an animation trigger) must not
/// be lost to that. Both ends call it for their connection as it comes up.
void KeepUnreliableSendsWhole(_ENetPeer* peer);

/// Services a connection that was ended, so that what was queued before its end goes out; what arrives is
/// dropped. True once it is gone or `now` has reached its deadline (steady seconds): its host is destroyed then.
bool ServiceClosingLink(_ENetHost* host, _ENetPeer* peer, double deadline, double now);

/// Waits on a connection that was ended until it is gone or its deadline (steady seconds) has passed, servicing it
/// a few milliseconds at a time, and destroys its host: for a client's own end, so that what was queued before it,
/// the disconnect last, still goes out.
void FinishClosingLink(_ENetHost* host, _ENetPeer* peer, double deadline);

}  // namespace engine
