#pragma once

#include "engine/net/protocol.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Container;
class RoomService;
class Scene;
class SceneObject;
struct NetPlayer;
}  // namespace engine

namespace greyfen {

class BarLoadPanel;
class InventorySystemController;
class SceneTransaction;
class StashUI;

/// The road from solo play into a shared co-op room and back: going online for the sector the player stands
/// in, joining a room at random or by name, what every client does once it is in a room, and how a master
/// switch, a leaving player, a lost connection, a failed join or the app's pause are met. It lives in the
/// game scene; its scene object carries a network view that the room treats as a room object.
///
/// Every attempt that ends without a room ends offline: the items and stats are saved, the service is left
/// and the sector is loaded again without it, with no panel left up.
class RoomConnection final : public engine::Component {
public:
    static void Describe(engine::Schema<RoomConnection>& schema);

    /// The connection of the game scene now, or nullptr.
    static RoomConnection* Instance();

    // Authored.
    engine::Ref<engine::Button> button;             ///< go online; not interactable while connecting or connected
    engine::Ref<engine::Button> leaveButton;        ///< leave the room; interactable only while connected
    engine::Ref<engine::Button> joinButton;         ///< join a co-op room of this sector at random
    engine::Ref<engine::SceneObject> emojisButton;  ///< the HUD's emote button, shown in a room joined at random
    engine::Ref<StashUI> stashUI;                   ///< the container window, closed before a room change
    engine::Ref<engine::SceneObject> chatManager;   ///< the chat's object, switched on after a join
    engine::Ref<BarLoadPanel> barLoadPanel;         ///< the bar hub's loading panel, hidden on failures

    /// The local inventory controller, handed over by Init.
    engine::Ref<InventorySystemController> inventorySystemController;
    /// Set when the master server is reached; cleared 5 s after a room is joined, and when the connection ends.
    bool isConnectedToMaster = false;
    /// The last room created or joined by name here.
    std::string currentRoomName;
    /// The player limit of the bar hub's room.
    std::uint8_t barMaxPlayers = 12;

    // Co-op room options.
    static constexpr int kMaxPlayers = 4;
    static constexpr int kPlayerTtl = 240;
    /// The scene that the room service loads for every client of a room (the game scene, which hosts the
    /// player and the HUD); the sector goes on top of it.
    static constexpr std::string_view kRoomGameScene = "Game";
    static constexpr std::string_view kBarScene = "BarScene";
    /// The room property that names the sector a co-op room plays in (matched by the random join).
    static constexpr std::string_view kSectorProperty = "sector";
    /// How long, in game seconds, a joiner waits for the place of the master's character before it is placed
    /// beside what it sees of it.
    static constexpr double kMasterPlaceWait = 10;
    /// The service's answer to a room name that is taken.
    static constexpr std::int16_t kRoomNameTaken = 32766;

    void Init(InventorySystemController* controller);

    /// The go-online button: closes the inventory window and goes online for this sector.
    void OnClick_ConnectToServer();
    /// Connects, waits for the master server (16 polls a second apart) and creates the co-op room.
    engine::Routine ConnectToServer();
    /// Saves, creates the co-op room named for the sector and the clock, and loads the sector into it.
    engine::Task<> CreateNewRoom();
    /// Joins a co-op room of this sector at random.
    void OnClick_LoadRoom();
    engine::Routine LoadRoom();
    /// Joins a named room (a group invitation, or the rejoin after a pause). Ignored, with a log line, while a
    /// join runs or a room is joined.
    void LoadGroupRoom(std::string roomName);
    engine::Routine LoadGroupRoomRoutine(std::string roomName);
    /// Saves, leaves, disconnects and opens the main menu.
    engine::Task<> LeaveRoom();
    /// The leave control: starts LeaveRoom.
    void OnClick_LeaveRoom();
    /// Saves, hands over what this client controls, leaves, disconnects and reloads the sector offline.
    void LeaveRoomOnPause();
    /// Loads the game scene again through the scene switcher.
    void ReloadScene();

    // The bar hub's operations, defined with the bar.
    void OnClick_ConnectToBar();
    engine::Routine ConnectToBar();
    engine::Task<> CreateNewBarRoom();
    /// What a bar room is found by: a room of the bar's place (its player count is matched beside it).
    static engine::NetDict BarRoomFilter();

    /// "Sector13" at 9:05:07 gives "Sector13957": the hour, minute and second without leading zeros.
    static std::string RoomName(std::string_view prefix, int hour, int minute, int second);
    /// Whether a disconnect cause leads to the time-out handling.
    static bool IsTimeOutCause(engine::protocol::DisconnectCause cause);
    /// The sector scene of the current location ("Sector_13" gives "Sector13"), or nothing without one.
    static std::string SectorScene();
    /// Whether a join or a room is under way or held, so that no second join may start.
    bool JoinBusy() const;

    /// Removes the sector's own NPCs, dropped-loot containers and anomalies before a join: the room's master
    /// client supplies them in the room. A join keeps the NPCs spawned locally; a leave takes every NPC.
    void DestroyAllNpc(bool evenSpawnedLocally = false);
    void DestroyAllAnomalies();

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Starts or stops hearing the room service's reports, the app's pause and the scene loads.
    void Listen(bool on);
    void OnConnected();
    void OnConnectedToMaster();
    void OnJoinedRoom();
    void OnMasterClientSwitched(const engine::NetPlayer& master);
    void OnPlayerLeftRoom(const engine::NetPlayer& player);
    void OnDisconnected(engine::protocol::DisconnectCause cause);
    void OnJoinRoomFailed(std::int16_t code, const std::string& message);
    void OnJoinRandomFailed(std::int16_t code, const std::string& message);
    void OnCreateRoomFailed(std::int16_t code, const std::string& message);
    void OnPause();
    /// Removes for every client the characters of players who left, once this client may.
    void RemoveLeaversCharacters();

    /// What every join does before it starts: saves, closes the container and the PDA, shows the HUD.
    void PrepareJoin();
    /// The start of a join's routine: scene sync and dispatch on, connected, the sector cleared, the panel up.
    void BeginJoin();
    /// Connects to the room server under the character's name, unless connected already; false when the
    /// connection could not be asked for.
    bool Connect();
    engine::Routine JoinedRoutine();
    /// Puts the joiner's character at its place in the room (beside the master's in a sector, at the bar's
    /// place in the bar hub), or beside that place when another already stands on it.
    void PlaceBesideOthers();
    /// The handling of a lost connection: the sector (or the bar hub) comes back offline after a save.
    void HandleTimeOut();
    /// An attempt that ends in no room: logs why, disconnects, saves and reloads the sector offline.
    void FallBackOffline(std::string_view why);
    /// Saves the stats and the items now (the items are written at once, not awaited).
    void SaveNow();
    /// Hands the view of every networked object that this client controls to the first other player.
    void HandOverControlledViews();
    void HideBarLoadPanel();
    /// Closes the container window's open container, writing its cells back.
    void CloseStash();
    void RefreshButtons();
    bool InBarHub() const;
    void SetChatStatusFor(bool master);
    /// The bar hub's panel lives in the bar's scene: it is found there once that scene is loaded.
    void FindBarLoadPanel(engine::Scene& scene);

    engine::RoomService* rooms_ = nullptr;
    engine::Ref<SceneTransaction> sceneTransaction_;
    /// From the start of a join (random, by name, or creating a room) until a room is joined or the attempt
    /// has ended offline.
    bool joining_ = false;
    /// Whether the running join was asked for by the bar hub.
    bool barJoin_ = false;
    bool leaving_ = false;
    /// Characters of players who left, until this client (as master) removes them.
    std::vector<engine::Ref<engine::SceneObject>> leaversCharacters_;
    static inline engine::Ref<RoomConnection> instance_;
};

}  // namespace greyfen
