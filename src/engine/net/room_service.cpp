#include "engine/net/room_service.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

/// The room property that names the scene of the room, set by its master client.
using protocol::kSceneProperty;
/// Unknown views of streamed state are told once each, up to this many.
constexpr std::size_t kMostWarnedStreams = 256;

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// A name that came from a peer (a method, a template, a scene) as log lines show it: quoted, readable, short.
std::string Shown(std::string_view name) { return NetValue(name).Describe(60); }

bool Finite(const NetValue& value) {
    switch (value.GetKind()) {
        case NetValue::Kind::number:
            return std::isfinite(*value.AsNumber());
        case NetValue::Kind::vec2: {
            const glm::vec2 vector = *value.AsVec2();
            return std::isfinite(vector.x) && std::isfinite(vector.y);
        }
        case NetValue::Kind::array:
            return std::all_of(value.AsArray()->begin(), value.AsArray()->end(), Finite);
        case NetValue::Kind::dict:
            return std::all_of(value.AsDict()->begin(), value.AsDict()->end(),
                               [](const auto& entry) { return Finite(entry.second); });
        default:
            return true;
    }
}

const ComponentRegistry& RegistryOf(Engine& engine) {
    const auto* registry = engine.ProjectContext().TryResolve<ComponentRegistry>();
    return registry ? *registry : ComponentRegistry::Shared();
}

}  // namespace

struct RoomService::Impl final : RoomClientListener {
    explicit Impl(RoomService& owner) : service(owner) {}

    RoomService& service;

    // The views of the loaded scenes by id; refreshed by a scan when an id is missing.
    std::unordered_map<std::int64_t, Ref<NetworkView>> views;
    /// Owners of scene views as the room keeps them by id, whichever scene has a view of that id now: a view
    /// that comes with a later scene takes its id's owner, as a late joiner's would.
    std::map<std::int64_t, int> sceneViewOwners;
    std::int64_t nextLocalId = -1;
    std::uint64_t registrations = 0;
    std::int64_t scannedFrame = -1;
    std::uint64_t scannedRegistrations = 0;
    std::set<std::int64_t> warnedStreams;
    /// Objects that were here when the room was joined (a rejoiner's, or a scene that stayed up): the replay
    /// names again those that the room still has; the others go once it is done.
    std::map<std::int64_t, Ref<NetworkView>> leftovers;
    /// Noted as the room was created, before its creator could make anything in it.
    bool leftoversNoted = false;

    // Templates by name: the file name without extension of each under "templates/".
    bool indexed = false;
    std::map<std::string, std::string, std::less<>> templates;
    /// Names that more than one template file has, with the files that have them.
    std::map<std::string, std::string, std::less<>> ambiguous;

    // Held dispatch: reports wait here, in order, while a scene loads or the game holds the queue.
    bool loadHolding = false;
    std::shared_ptr<SceneLoad> syncLoad;
    std::deque<std::function<void()>> held;
    bool draining = false;
    /// A scene that the master client loaded before its room was joined; the room learns it once joined.
    std::optional<std::string> sceneOnJoin;
    /// Reports of this side (a connection that could not start), raised in the next network step.
    std::vector<std::function<void()>> soon;

    double nextStream = 0;
    /// The state each view that this client drove streamed last, and the ticks since it went out. Only the
    /// views driven in the last tick are kept.
    struct StreamMemory {
        NetArray state;
        int quiet = 0;
    };
    std::unordered_map<std::int64_t, StreamMemory> streamed;
    NetPlayer offlinePlayer;

    RoomClient& Client() { return *service.client_; }
    Engine& GetEngine() { return service.engine_; }

    bool Holding() const { return loadHolding || !service.queueRunning_; }

    void UpdateDispatch() { Client().SetDispatching(!Holding() && held.empty()); }

    /// Runs a report now, or keeps it for when dispatch runs again.
    void Report(std::function<void()> report) {
        if (Holding() || !held.empty())
            held.push_back(std::move(report));
        else
            report();
    }

    void Drain() {
        if (draining) return;
        draining = true;
        while (!Holding() && !held.empty()) {
            auto report = std::move(held.front());
            held.pop_front();
            report();
        }
        draining = false;
        UpdateDispatch();
    }

    /// The client's record of a player as it is now, or the copy taken when the report came (the player may
    /// be gone). A copy either way: a handler that disconnects takes the room's records with it, and the
    /// handlers after it still read this one.
    NetPlayer Live(const NetPlayer& copy) {
        const NetPlayer* record = Client().FindPlayer(copy.number);
        return record ? *record : copy;
    }

    int LocalNumber() const {
        const NetPlayer* local = service.client_->LocalPlayer();
        return local ? local->number : 0;
    }

    bool ActivePlayer(int number) const {
        const NetPlayer* player = number > 0 ? service.client_->FindPlayer(number) : nullptr;
        return player && !player->inactive;
    }

    // ---- views ----------------------------------------------------------------------------------------

    void Remember(NetworkView& view) {
        if (view.viewId_ == 0) return;
        auto& slot = views[view.viewId_];
        NetworkView* other = slot.Get();
        if (other && other != &view && !other->Owner().Destroying() && !other->Owner().GetScene().Unloading())
            Log::Warning("{} and {} have the same view id {}", other->LogName(), view.LogName(), view.viewId_);
        slot = view;
    }

    void TakeKeptOwner(NetworkView& view) const {
        if (!view.IsSceneView()) return;
        auto owner = sceneViewOwners.find(view.viewId_);
        if (owner != sceneViewOwners.end()) view.ownerNumber_ = owner->second;
    }

    void Scan(bool always) {
        const std::int64_t frame = GetEngine().GetTime().frameCount;
        if (!always && scannedFrame == frame && scannedRegistrations == registrations) return;
        scannedFrame = frame;
        scannedRegistrations = registrations;
        for (auto it = views.begin(); it != views.end();) it = it->second ? std::next(it) : views.erase(it);
        for (NetworkView* view : GetEngine().Scenes().FindComponents<NetworkView>(true)) {
            if (view->viewId_ == 0 || view->Destroying() || view->Owner().Destroying()) continue;
            auto found = views.find(view->viewId_);
            NetworkView* known = found == views.end() ? nullptr : found->second.Get();
            if (known && !known->Owner().Destroying()) continue;
            views[view->viewId_] = *view;
            TakeKeptOwner(*view);
        }
    }

    NetworkView* Find(std::int64_t viewId) {
        if (viewId == 0) return nullptr;
        auto lookUp = [&]() -> NetworkView* {
            auto found = views.find(viewId);
            if (found == views.end()) return nullptr;
            NetworkView* view = found->second.Get();
            if (view && view->viewId_ == viewId && !view->Owner().Destroying()) return view;
            return nullptr;
        };
        if (NetworkView* view = lookUp()) return view;
        Scan(false);
        return lookUp();
    }

    // ---- templates ------------------------------------------------------------------------------------

    std::optional<std::string> TemplatePath(std::string_view name) {
        AssetStore* assets = GetEngine().ProjectContext().TryResolve<AssetStore>();
        if (!assets) return std::nullopt;
        if (!indexed) {
            indexed = true;
            for (const std::string& path : assets->ListRecursive("templates", ".json")) {
                const std::string stem = std::filesystem::path(path).stem().string();
                auto [entry, added] = templates.emplace(stem, path);
                if (!added) {
                    // Only a name that is asked for has to be unique: templates that are only placed by
                    // scenes or other templates may share their file names.
                    std::string& twins = ambiguous[stem];
                    twins = fmt::format("{} and {}", twins.empty() ? entry->second : twins, path);
                }
            }
        }
        if (auto twins = ambiguous.find(name); twins != ambiguous.end()) {
            Log::Error("{}: two templates named {}; the room service can make neither", twins->second, twins->first);
            return std::nullopt;
        }
        auto found = templates.find(name);
        if (found == templates.end()) return std::nullopt;
        return found->second;
    }

    struct Identity {
        std::int64_t viewId = 0;
        int owner = 0;
        int creator = 0;
    };

    /// Builds an object of a template with its view set before anything of it comes alive; `announce` runs
    /// once it is known to build, before it is shown. Faults are logged at the given level.
    SceneObject* Build(std::string_view name, glm::vec2 position, float rotation, const Identity& identity,
                       const NetArray& data, LogLevel faultLevel, const std::function<void()>& announce) {
        const auto path = TemplatePath(name);
        if (!path) {
            Log::Write(faultLevel, fmt::format("the room service knows no template named {}", Shown(name)));
            return nullptr;
        }
        SceneManager& scenes = GetEngine().Scenes();
        Scene* active = scenes.ActiveScene();
        if (active && active->Unloading()) {
            // A load began this frame: the object belongs with the scene on its way, which becomes the active one
            // once the old one is gone, as it does on the clients that wait for it.
            active = nullptr;
            for (std::size_t i = scenes.SceneCount(); i-- > 1 && !active;)
                if (!scenes.SceneAt(i).Unloading()) active = &scenes.SceneAt(i);
        }
        Scene& scene = active ? *active : scenes.LastingScene();
        TemplateBuilder builder(GetEngine().ProjectContext().Resolve<AssetStore>(), RegistryOf(GetEngine()));
        try {
            return &builder.Instantiate(*builder.Load(*path), scene, position, [&](SceneObject& root) {
                NetworkView* view = root.GetComponent<NetworkView>();
                if (!view) throw ContentError(*path + ": an object made through the room service needs a NetworkView");
                view->viewId_ = identity.viewId;
                view->ownerNumber_ = identity.owner;
                view->creatorNumber_ = identity.creator;
                view->templateName_ = std::string(name);
                view->instantiationData_ = data;
                view->destroyedByNetwork_ = false;
                // Known by its id from now on, even when it starts hidden and its view is not created yet.
                service.RegisterView(*view);
                root.SetLocalRotation(rotation);
                if (announce) announce();
            });
        } catch (const std::exception& error) {
            Log::Write(faultLevel, fmt::format("{} could not be made: {}", Shown(name), error.what()));
            return nullptr;
        }
    }

    /// Tells the components one after the other; the creator is a copy, since one of them may end the room.
    void TellCreated(SceneObject& object, NetPlayer creator) {
        Ref<SceneObject> alive(object);
        for (NetworkCreated* created : object.GetComponentsInChildren<NetworkCreated>(true)) {
            auto* component = dynamic_cast<Component*>(created);
            if (!alive || !component || component->Destroying()) continue;
            Lifecycle::Guard(*component, "OnNetworkCreated", [&] { created->OnNetworkCreated(creator); });
        }
    }

    // ---- scenes ---------------------------------------------------------------------------------------

    std::optional<std::string> RoomScene() const {
        const NetRoom* room = service.client_->CurrentRoom();
        if (!room) return std::nullopt;
        auto found = room->properties.find(kSceneProperty);
        if (found == room->properties.end() || !found->second.AsText() || found->second.AsText()->empty())
            return std::nullopt;
        return *found->second.AsText();
    }

    void StartLoad(const std::string& name) {
        loadHolding = true;
        UpdateDispatch();
        syncLoad = GetEngine().Scenes().Load(name);
    }

    /// Loads the room's scene unless a scene of that name is there or on its way.
    void Follow(const std::string& name) {
        if (!service.syncScene_) return;
        if (syncLoad && !syncLoad->Done() && SameName(syncLoad->SceneName(), name)) return;
        if (GetEngine().Scenes().Find(name)) return;
        Log::Info("following the room's scene {}", Shown(name));
        StartLoad(name);
    }

    /// Raises a report now, or, when a load began while handling it, as the first of what waits.
    void RaiseFirst(std::function<void()> report) {
        if (Holding())
            held.push_front(std::move(report));
        else
            report();
    }

    // ---- the client's reports -------------------------------------------------------------------------

    void OnConnected() override {
        Report([this] { service.OnConnected.Raise(); });
    }
    void OnConnectedToMaster() override {
        Report([this] { service.OnConnectedToMaster.Raise(); });
    }
    void OnDisconnected(protocol::DisconnectCause cause) override {
        Report([this, cause] {
            sceneOnJoin.reset();
            leftoversNoted = false;
            service.OnDisconnected.Raise(cause);
        });
    }
    void OnCreatedRoom() override {
        Report([this] {
            NoteLeftovers();
            leftoversNoted = true;
            service.OnCreatedRoom.Raise();
        });
    }
    void OnJoinedRoom() override {
        Report([this] { JoinedRoom(); });
    }
    void JoinedRoom() {
        // A room starts with its scene views owned by the room; what it kept follows as replays.
        sceneViewOwners.clear();
        warnedStreams.clear();
        if (std::exchange(leftoversNoted, false))
            Scan(true);
        else
            NoteLeftovers();  // scans
        for (auto& [id, ref] : views)
            if (NetworkView* view = ref.Get(); view && view->IsSceneView()) view->ownerNumber_ = 0;
        const std::optional<std::string> loaded = std::exchange(sceneOnJoin, std::nullopt);
        if (service.syncScene_) {
            if (loaded && Client().IsMasterClient())
                Client().SetRoomProperties({{std::string(kSceneProperty), *loaded}});
            else if (const auto scene = RoomScene())
                Follow(*scene);
        }
        RaiseFirst([this] { service.OnJoinedRoom.Raise(); });
    }
    void NoteLeftovers() {
        Scan(true);
        leftovers.clear();
        for (auto& [id, ref] : views)
            if (ref && id >= protocol::kViewBlock) leftovers.emplace(id, ref);
    }
    void OnReplayDone() override {
        Report([this] {
            for (auto& [id, ref] : std::exchange(leftovers, {})) {
                NetworkView* view = ref.Get();
                if (!view || view->Owner().Destroying()) continue;
                Log::Debug("view {} is no longer in the room", id);
                view->destroyedByNetwork_ = true;
                view->Owner().Destroy();
            }
        });
    }
    void OnCreateRoomFailed(std::int16_t code, const std::string& message) override {
        Report([this, code, message] {
            sceneOnJoin.reset();
            service.OnCreateRoomFailed.Raise(code, message);
        });
    }
    void OnJoinRoomFailed(std::int16_t code, const std::string& message) override {
        Report([this, code, message] {
            sceneOnJoin.reset();
            service.OnJoinRoomFailed.Raise(code, message);
        });
    }
    void OnJoinRandomFailed(std::int16_t code, const std::string& message) override {
        Report([this, code, message] {
            sceneOnJoin.reset();
            service.OnJoinRandomFailed.Raise(code, message);
        });
    }
    void OnLeftRoom() override {
        Report([this] {
            sceneOnJoin.reset();
            service.OnLeftRoom.Raise();
        });
    }
    void OnPlayerEnteredRoom(const NetPlayer& player) override {
        streamed.clear();  // the newcomer hears every view's state with the next tick
        Report([this, player] { service.OnPlayerEnteredRoom.Raise(Live(player)); });
    }
    void OnPlayerLeftRoom(const NetPlayer& player) override {
        Report([this, player] { service.OnPlayerLeftRoom.Raise(Live(player)); });
    }
    void OnMasterClientSwitched(const NetPlayer& player) override {
        Report([this, player] { service.OnMasterClientSwitched.Raise(Live(player)); });
    }
    void OnPlayerPropertiesUpdate(const NetPlayer& player, const NetDict& changed) override {
        Report([this, player, changed] { service.OnPlayerPropertiesUpdate.Raise(Live(player), changed); });
    }
    void OnRoomPropertiesUpdate(const NetDict& changed) override {
        Report([this, changed] {
            service.OnRoomPropertiesUpdate.Raise(changed);
            auto scene = changed.find(kSceneProperty);
            if (scene != changed.end() && scene->second.AsText() && !scene->second.AsText()->empty())
                Follow(*scene->second.AsText());
        });
    }
    void OnInstantiated(const protocol::Instantiated& message) override {
        Report([this, message] { Instantiated(message); });
    }
    void Instantiated(const protocol::Instantiated& message) {
        const protocol::Instantiate& object = message.object;
        if (NetworkView* known = Find(object.viewId)) {
            leftovers.erase(object.viewId);
            if (known->creatorNumber_ == message.creator && known->templateName_ == object.templateName) {
                // An object still here after a rejoin: the room's word on its owner holds.
                known->ownerNumber_ = static_cast<int>(message.owner);
                Log::Debug("view {} is here already", object.viewId);
                return;
            }
            // A copy from before, whose id the room has given to another object since.
            Log::Debug("view {} is another object now", object.viewId);
            known->destroyedByNetwork_ = true;
            known->Owner().Destroy();
        }
        // The turn becomes a float: beyond the largest one it would be infinite.
        const bool turnFits = std::abs(object.rotation) <= std::numeric_limits<float>::max();
        if (object.viewId < protocol::kViewBlock || !Finite(NetValue(object.position)) || !turnFits ||
            !std::all_of(object.data.begin(), object.data.end(), Finite)) {
            Log::Warning("object {} of player {} dropped: view {} is not one it may make, or its place is not finite",
                         Shown(object.templateName), message.creator, object.viewId);
            return;
        }
        const Identity identity{object.viewId, static_cast<int>(message.owner), static_cast<int>(message.creator)};
        SceneObject* made = Build(object.templateName, object.position, static_cast<float>(object.rotation), identity,
                                  object.data, LogLevel::warning, {});
        if (!made) return;
        NetPlayer stranger;
        stranger.number = identity.creator;
        const NetPlayer* creator = Client().FindPlayer(identity.creator);
        TellCreated(*made, creator ? *creator : stranger);
    }
    void OnDestroyed(std::int64_t viewId) override {
        Report([this, viewId] {
            NetworkView* view = Find(viewId);
            if (!view) {
                Log::Debug("view {} is gone already", viewId);
                return;
            }
            view->destroyedByNetwork_ = true;
            view->Owner().Destroy();
        });
    }
    void OnOwnershipChanged(std::int64_t viewId, int owner) override {
        Report([this, viewId, owner] {
            const bool sceneView = viewId > 0 && viewId < protocol::kViewBlock;
            if (sceneView) sceneViewOwners[viewId] = owner;
            if (NetworkView* view = Find(viewId))
                view->ownerNumber_ = owner;
            else if (!sceneView)
                Log::Debug("owner {} of view {}, which is not here", owner, viewId);
        });
    }
    void OnCalled(const protocol::Called& call) override {
        Report([this, call] { Called(call); });
    }
    void Called(const protocol::Called& call) {
        NetworkView* view = Find(call.viewId);
        if (!view) {
            Log::Warning("call {} from player {} dropped: no view {}", Shown(call.method), call.sender, call.viewId);
            return;
        }
        if (!std::all_of(call.arguments.begin(), call.arguments.end(), Finite)) {
            Log::Warning("call {} from player {} to {} dropped: a number is not finite", Shown(call.method),
                         call.sender, view->LogName());
            return;
        }
        const CallInfo info{static_cast<int>(call.sender),
                            call.replay,
                            view,
                            (call.role & protocol::sender_role::master) != 0,
                            (call.role & protocol::sender_role::owner) != 0,
                            (call.role & protocol::sender_role::controller) != 0};
        view->Dispatch(call.method, call.arguments, info);
    }
    void OnStreamed(const protocol::Streamed& message) override {
        Report([this, message] { Streamed(message); });
    }
    void Streamed(const protocol::Streamed& message) {
        const double age = service.client_->Ping() / 2000.0;
        auto apply = [&](const NetValue& id, const NetValue& state) {
            const auto viewId = id.AsInt();
            const NetArray* values = state.AsArray();
            if (!viewId || !values) {
                Log::Warning("streamed state of player {} dropped: not a view and its state", message.sender);
                return false;
            }
            NetworkView* view = Find(*viewId);
            if (!view) {
                if (warnedStreams.size() < kMostWarnedStreams && warnedStreams.insert(*viewId).second)
                    Log::Warning("streamed state of player {} dropped: no view {}", message.sender, *viewId);
                return true;
            }
            if (view->ControllerNumber() != message.sender) return true;  // an old controller's last words
            if (!std::all_of(values->begin(), values->end(), Finite)) {
                Log::Warning("streamed state of player {} for {} dropped: a number is not finite", message.sender,
                             view->LogName());
                return true;
            }
            NetStream stream(*values, static_cast<int>(message.sender), age);
            SceneObject& object = view->Owner();
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.ComponentAt(i);
                auto* observer = dynamic_cast<StreamObserver*>(&component);
                if (!observer || component.Destroying()) continue;
                Lifecycle::Guard(component, "OnStream", [&] { observer->OnStream(stream); });
            }
            return true;
        };
        // Entries are [viewId, state] pairs.
        for (const NetValue& entry : message.entries) {
            const NetArray* pair = entry.AsArray();
            if (!pair || pair->size() != 2 || !apply((*pair)[0], (*pair)[1])) {
                if (!pair || pair->size() != 2)
                    Log::Warning("streamed state of player {} dropped: an entry is not a pair", message.sender);
                return;
            }
        }
    }
};

RoomService::RoomService(Engine& engine) : engine_(engine) {
    impl_ = std::make_unique<Impl>(*this);
    client_ = std::make_unique<RoomClient>(*impl_);
    impl_->offlinePlayer.isLocal = true;
}

RoomService::~RoomService() {
    client_.reset();  // it may still report while it closes
}

RoomService* RoomService::Find() { return Engine::Exists() ? Engine::Current().GetSystem<RoomService>() : nullptr; }

RoomService* RoomService::Joined() {
    RoomService* rooms = Find();
    return rooms && rooms->InRoom() ? rooms : nullptr;
}

// ---- connection -----------------------------------------------------------------------------------------

bool RoomService::ConnectUsingSettings() {
    ConnectSettings settings = settings_;
    if (!serverConfigured_ && localServer_ && !client_->IsConnected()) {
        const std::optional<ServerAddress> address = localServer_();
        if (!address) {
            Log::Warning("no room server could be started on this machine");
            impl_->soon.emplace_back([this] { OnDisconnected.Raise(protocol::DisconnectCause::exceptionOnConnect); });
            return false;
        }
        settings.server = *address;
    }
    return client_->Connect(settings);
}

void RoomService::Disconnect() {
    using State = RoomClient::State;
    const State state = client_->GetState();
    if (state == State::disconnected || state == State::disconnecting) return;
    // Nothing more of this connection is told, as the client drops what it held: only its end follows.
    impl_->held.clear();
    client_->Disconnect();
    impl_->UpdateDispatch();
}
bool RoomService::IsConnected() const { return client_->IsConnected(); }
bool RoomService::IsConnectedAndReady() const { return client_->IsConnectedAndReady(); }
bool RoomService::InRoom() const { return client_->InRoom(); }
bool RoomService::IsMasterClient() const { return client_->IsMasterClient(); }
int RoomService::Ping() const { return client_->Ping(); }

// ---- rooms ----------------------------------------------------------------------------------------------

bool RoomService::CreateRoom(const std::string& name, const protocol::RoomOptions& options) {
    return client_->CreateRoom(name, options);
}
bool RoomService::JoinRoom(const std::string& name) { return client_->JoinRoom(name); }
bool RoomService::RejoinRoom(const std::string& name) { return client_->RejoinRoom(name); }
bool RoomService::JoinRandomRoom(const NetDict& expectedProperties, int expectedMaxPlayers) {
    return client_->JoinRandomRoom(expectedProperties, expectedMaxPlayers);
}
bool RoomService::JoinRandomOrCreateRoom(const NetDict& expectedProperties, int expectedMaxPlayers,
                                         const std::string& name, const protocol::RoomOptions& options) {
    return client_->JoinRandomOrCreateRoom(expectedProperties, expectedMaxPlayers, name, options);
}
bool RoomService::LeaveRoom(bool becomeInactive) { return client_->LeaveRoom(becomeInactive); }
const NetRoom* RoomService::CurrentRoom() const { return client_->CurrentRoom(); }
const NetPlayer* RoomService::LocalPlayer() const { return client_->LocalPlayer(); }
const NetPlayer* RoomService::MasterClient() const { return client_->MasterClient(); }
NetPlayer* RoomService::FindPlayer(int number) { return client_->FindPlayer(number); }
std::vector<const NetPlayer*> RoomService::PlayerList() const { return client_->PlayerList(); }
std::vector<const NetPlayer*> RoomService::PlayerListOthers() const { return client_->PlayerListOthers(); }
bool RoomService::SetLocalPlayerProperties(const NetDict& properties) {
    return client_->SetLocalPlayerProperties(properties);
}
bool RoomService::SetRoomProperties(const NetDict& properties) { return client_->SetRoomProperties(properties); }

// ---- scenes ---------------------------------------------------------------------------------------------

void RoomService::SetMessageQueueRunning(bool on) {
    queueRunning_ = on;
    if (on)
        impl_->Drain();
    else
        impl_->UpdateDispatch();
}

std::shared_ptr<SceneLoad> RoomService::LoadScene(const std::string& name) {
    if (syncScene_) {
        if (InRoom()) {
            // What the old scene's views still had to say goes before the room moves on.
            client_->SendHeldCalls();
            if (IsMasterClient()) SetRoomProperties({{std::string(kSceneProperty), name}});
        } else if (client_->GetState() == RoomClient::State::joining) {
            impl_->sceneOnJoin = name;
        }
    }
    impl_->StartLoad(name);
    return impl_->syncLoad;
}

// ---- objects --------------------------------------------------------------------------------------------

SceneObject* RoomService::Instantiate(std::string_view templateName, glm::vec2 position, float rotation, int group,
                                      NetArray data) {
    return Make(templateName, position, rotation, group, std::move(data), false);
}

SceneObject* RoomService::InstantiateRoomObject(std::string_view templateName, glm::vec2 position, float rotation,
                                                int group, NetArray data) {
    if (InRoom() && !IsMasterClient()) {
        Log::Warning("{}: only the master client makes room objects", templateName);
        return nullptr;
    }
    return Make(templateName, position, rotation, group, std::move(data), true);
}

SceneObject* RoomService::Make(std::string_view templateName, glm::vec2 position, float rotation, int group,
                               NetArray data, bool roomObject) {
    if (!InRoom()) {
        impl_->offlinePlayer.nickName = settings_.nickName;
        SceneObject* made =
            impl_->Build(templateName, position, rotation, {impl_->nextLocalId--, 0, 0}, data, LogLevel::error, {});
        if (made) impl_->TellCreated(*made, impl_->offlinePlayer);
        return made;
    }
    const int local = impl_->LocalNumber();
    protocol::Instantiate message;
    message.viewId = client_->AllocateViewId();
    message.templateName = std::string(templateName);
    message.position = position;
    message.rotation = rotation;
    message.group = group;
    message.data = std::move(data);
    message.roomObject = roomObject;
    SceneObject* made = impl_->Build(templateName, position, rotation, {message.viewId, roomObject ? 0 : local, local},
                                     message.data, LogLevel::error, [&] { client_->SendInstantiate(message); });
    if (!made) return nullptr;
    const NetPlayer* creator = client_->LocalPlayer();
    impl_->TellCreated(*made, creator ? *creator : impl_->offlinePlayer);
    return made;
}

void RoomService::Destroy(SceneObject& object) {
    if (object.Destroying()) return;
    if (NetworkView* view = object.GetComponent<NetworkView>())
        Destroy(*view);
    else
        object.Destroy();
}

void RoomService::Destroy(NetworkView& view) {
    SceneObject& object = view.Owner();
    if (object.Destroying() || view.destroyedByNetwork_) return;  // a repeat
    if (Networked(view)) {
        // As the server rules: the controller (the owner while here, else the master client) or the master.
        if (!view.IsMine() && !IsMasterClient()) {
            Log::Warning("{}: only its controller or the master client may destroy it", view.LogName());
            return;
        }
        client_->SendDestroy(view.viewId_);
    }
    view.destroyedByNetwork_ = true;
    object.Destroy();
}

NetworkView* RoomService::FindView(std::int64_t viewId) { return impl_->Find(viewId); }

// ---- what views ask -------------------------------------------------------------------------------------

void RoomService::RegisterView(NetworkView& view) {
    if (view.viewId_ == 0) return;
    ++impl_->registrations;
    impl_->Remember(view);
    impl_->TakeKeptOwner(view);
}

void RoomService::ForgetView(NetworkView& view) {
    // A view that goes here, unloaded or destroyed, sends what it still had to say as it would have at once.
    if (view.viewId_ > 0 && client_) {
        client_->SendHeldCalls(view.viewId_);
        impl_->streamed.erase(view.viewId_);
    }
    auto found = impl_->views.find(view.viewId_);
    if (found != impl_->views.end() && found->second.Get() == &view) impl_->views.erase(found);
}

bool RoomService::Networked(const NetworkView& view) const { return view.viewId_ > 0 && InRoom(); }

bool RoomService::Controls(const NetworkView& view) const {
    return !Networked(view) || ControllerOf(view) == impl_->LocalNumber();
}

int RoomService::ControllerOf(const NetworkView& view) const {
    if (!Networked(view)) return impl_->LocalNumber();
    if (view.ownerNumber_ > 0 && impl_->ActivePlayer(view.ownerNumber_)) return view.ownerNumber_;
    const NetRoom* room = client_->CurrentRoom();
    return room ? room->masterNumber : 0;
}

void RoomService::SendCall(NetworkView& view, std::string_view method, protocol::CallTarget target, NetArray arguments,
                           bool supersede, int player, bool latest) {
    using protocol::CallTarget;
    if (!Networked(view)) {
        if (target == CallTarget::all || target == CallTarget::allBuffered || target == CallTarget::master)
            view.Dispatch(method, arguments, CallInfo{0, false, &view});
        return;
    }
    const bool master = IsMasterClient();
    const bool toSelf = target == CallTarget::player && player == impl_->LocalNumber();
    const bool here = target == CallTarget::all || target == CallTarget::allBuffered ||
                      (target == CallTarget::master && master) || toSelf;
    const auto send = [&](NetArray sent) {
        protocol::Call call{view.viewId_,    std::string(method), target,
                            std::move(sent), supersede,           target == CallTarget::player ? player : 0};
        if (latest)
            client_->HoldCall(std::move(call));
        else
            client_->SendCall(std::move(call));
    };
    if (!here) {  // only others run it: the arguments go into the message as they are
        send(std::move(arguments));
        return;
    }
    if (!(target == CallTarget::master && master) && !toSelf) send(arguments);
    const int local = impl_->LocalNumber();
    view.Dispatch(method, arguments,
                  CallInfo{local, false, &view, master, local != 0 && view.ownerNumber_ == local,
                           local != 0 && ControllerOf(view) == local});
}

void RoomService::SendTransfer(NetworkView& view, int newOwner) {
    if (Networked(view)) {
        if (!view.IsMine() && !IsMasterClient()) {
            Log::Warning("{}: only its controller may give it away", view.LogName());
            return;
        }
        client_->SendTransferOwnership(view.viewId_, newOwner);
    }
    view.ownerNumber_ = newOwner;
}

// ---- the frame ------------------------------------------------------------------------------------------

void RoomService::Network() {
    const double now = engine_.GetClock().Now();
    for (auto& report : std::exchange(impl_->soon, {})) impl_->Report(std::move(report));
    client_->Service(now);
    if (impl_->loadHolding && impl_->syncLoad && impl_->syncLoad->Done()) {
        impl_->loadHolding = false;
        impl_->syncLoad.reset();
        impl_->Drain();
        // What waited in the client reaches the new scene now, before its components start.
        if (!impl_->Holding()) client_->Service(now);
    }
}

void RoomService::LateFrame() {
    if (!InRoom()) return;
    if (serializationRate_ <= 0) return client_->SendHeldCalls();
    const double now = engine_.GetClock().Now();
    const double interval = 1.0 / serializationRate_;
    if (now < impl_->nextStream) return;
    impl_->nextStream = now - impl_->nextStream > interval ? now + interval : impl_->nextStream + interval;
    // The latest state that views told by call goes with the tick, before the streamed state.
    client_->SendHeldCalls();

    const int local = impl_->LocalNumber();
    std::vector<Ref<NetworkView>> controlled;  // observers may make or destroy views meanwhile
    for (auto& [id, ref] : impl_->views)
        if (NetworkView* view = ref.Get(); view && id > 0 && ControllerOf(*view) == local) controlled.push_back(ref);
    NetArray entries;
    std::unordered_map<std::int64_t, Impl::StreamMemory> streamed;
    for (const Ref<NetworkView>& ref : controlled) {
        NetworkView* view = ref.Get();
        if (!view || view->Owner().Destroying()) continue;
        const std::int64_t id = view->viewId_;
        SceneObject& object = view->Owner();
        NetArray state;
        NetStream stream(state);
        bool observed = false;
        bool event = false;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            auto* observer = dynamic_cast<StreamObserver*>(&component);
            if (!observer || component.Destroying()) continue;
            observed = true;
            event = event || observer->StreamsEvent();
            Lifecycle::Guard(component, "OnStream", [&] { observer->OnStream(stream); });
        }
        if (!observed) continue;
        // A still object (a body, a sentry) says the same every tick: it is repeated now and then only.
        auto last = impl_->streamed.find(id);
        if (!event && last != impl_->streamed.end() && last->second.state == state &&
            last->second.quiet + 1 < quietTicks_) {
            streamed.emplace(id, Impl::StreamMemory{std::move(last->second.state), last->second.quiet + 1});
            continue;
        }
        streamed.emplace(id, Impl::StreamMemory{state, 0});
        entries.push_back(NetArray{NetValue(id), NetValue(std::move(state))});
    }
    impl_->streamed = std::move(streamed);
    if (!entries.empty()) client_->SendStream(entries);
}

}  // namespace engine
