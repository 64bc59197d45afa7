#pragma once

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

}  // namespace engine
