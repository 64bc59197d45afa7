#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/item_container.h"
#include "world/targets/plain_interactable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct NetPlayer;
class NetworkView;
class SceneObject;
struct CallInfo;
struct Sprite;
}  // namespace engine

namespace greyfen {

class Character;
class Detector;
class Entity;
class InventorySystemController;
class Item;
class SpriteOutline;
class StashUI;
class Weapon;

/// A container that stands in the world and is used by walking up to it: piles of dropped items, bodies, loot
/// boxes, stashes, stands. Between openings its items live in its own cells (the cells under `slotContainer`);
/// while the container window shows it, its slot list is the window's cells, and closing writes them back.
///
/// Online every change goes through the container's network view so that every player of the room sees the
/// same contents. Calls from other players are checked before they change anything: a call from a player who
/// may not make it, with a cell number, amount or record that does not fit, is ignored with a warning.
class PlayerContainer : public ItemContainer, public PlainInteractable<PlayerContainer> {
public:
    PlayerContainer() = default;
    ~PlayerContainer() override;

    static void Describe(engine::Schema<PlayerContainer>& schema);

    // --- Authored and shared state (the interaction flags come with PlainInteractable) ----------------------
    /// The look of a pile of dropped items without a backpack.
    std::shared_ptr<const engine::Sprite> defaultContainerSprite;
    /// A player has the container open (set on every client by "SyncOpenedByPlayer"); Use does nothing then.
    bool isOpenedByPlayerNow = false;
    /// The object carries a personal stash: its cells keep their kind, and nothing of it goes over the network.
    bool isPersonalStash = false;
    /// The container is a dead unit's body: drops never go into it.
    bool IsNPCContainer = false;
    /// The container is a pile of dropped items: it is removed once it is emptied.
    bool IsDropContainer = false;
    /// A body opened for looting: items are taken out, never put in.
    bool IsHiddenStash = false;
    /// Never raised (kept for the stash kinds that attach to it).
    engine::Event<> OnStashContainerItemsChanged;
    /// Raised when the weapon-stand window closes on this container.
    engine::Event<> OnStandContainerItemsChanged;
    /// The parent of the own cells.
    engine::Ref<engine::SceneObject> slotContainer;
    /// The network view of the container (taken from its object when not authored).
    engine::Ref<engine::NetworkView> networkView;
    float CurrentWeight = 0;
    /// Every cell that SubscribeSlots attached to.
    std::vector<engine::Ref<ItemSlot>> SlotsToUnsubscribe;
    /// The unit on the same object, whose name captions the window.
    engine::Ref<Entity> ownerEntity;
    /// Where an emptied container goes instead of being destroyed (the drop manager's pool); none: its
    /// object is destroyed.
    std::function<void(PlayerContainer&)> returnToPull;

    /// The player number of whoever has the container open online (0: nobody, or offline).
    int OpenedBy() const { return openedBy_; }
    /// Online, a copy that has not yet had the container's current cells: it cannot be opened meanwhile, for
    /// what it shows and would write back on closing is not what the container holds. A copy that comes to
    /// drive the container before its cells came waits too, and asks the others' copies for them.
    bool WaitsForContents() const;
    /// A question for the cells is out and neither answered nor given up.
    bool AskingForContents() const { return WaitsForContents() && asking_; }
    /// How long a copy waits for its controller's answer before it gives up that question: the kept press is
    /// dropped, the copy stays shut, and the next press (or a player who enters) asks again.
    static constexpr double kAnswerSeconds = 5;

    // --- Interaction --------------------------------------------------------------------------------------
    std::string Tag() const override;
    /// Shows the object's outline.
    void OnSelected() override;
    /// Hides the outline; never fails outward.
    void OnDeselected() override;
    /// Not supported: throws.
    void SecondAction() override;
    /// Opens the container in the container window, unless another player has it open. A copy that waits for
    /// its controller's cells keeps the press and opens once they come.
    void Use(Character* sender) override;

    // --- Life cycle and cells -----------------------------------------------------------------------------
    /// Takes the window, the inventory controller and the unit on the object; the own cells become the slot
    /// list and every one that is not a personal-stash cell becomes a drop-container cell.
    void Init(StashUI* stashUI, InventorySystemController* isc);
    /// The own cells, a new list each time.
    std::vector<ItemSlot*> GetContainerSlot();
    /// Numbers the own cells 0, 1, 2, ... in order.
    void SetSlotsId();
    /// Makes the own cells the slot list again.
    void RestoreOwnSlots();
    /// Forwards the gestures of the slot list's cells to the inventory controller, each gesture once.
    void SubscribeSlots() override;
    void AddSlotsToUnsubscribe();
    /// Detaches the drag and drop listeners of every cell that SubscribeSlots attached to.
    void UnsubscribeITemSlots();
    /// Adds one unit: onto a stack with room, else into an empty cell. False when there was no room.
    bool AddItem(std::shared_ptr<Item> item) override;
    /// No cell of the slot list holds an item.
    bool CheckIsEmpty();
    /// The object removed together with the emptied container.
    void SetOwner(engine::SceneObject* owner);
    engine::SceneObject* OwnerObject() const;
    /// Empties every cell of the slot list; online, the handler of "DeleteAllItemsFromContainer".
    void DeleteAllItemsFromContainer(const engine::CallInfo& info);
    /// Take-all into the local character's bag.
    void GetAllItems();
    /// Put-all from the local character's bag and quick-use row.
    void PutAllItems();
    /// An empty despawnable container waits 10 s, then its owner object goes, it returns to its pool and the
    /// window closes.
    virtual engine::Routine RemoveEmptyContainer();
    /// The dropped-backpack look: turned a quarter, with the backpack's icon as wide as the pile's own
    /// picture, while a cell holds a backpack; else upright at scale 3 with the default sprite.
    void CheckBackpack(BaseItemSlot* itemSlot);
    /// Keeps the look following the contents.
    void SubscribeCheckBackpack();
    void SendOnStashContainerItemsChanged() {}
    void SendOnStandContainerItemsChanged();
    /// The local write-backs from the container window and the weapon-stand window.
    void UpdateDroContainerItems();
    void UpdateStandContainerItems();
    void UpdatePersonalStashContainerItems();

    // --- Online ---------------------------------------------------------------------------------------------
    /// Adds the item on every client. The container's controller sends the add itself; another client asks
    /// the controller to, so that every client adds it exactly once and in the same order. The asker keeps
    /// each request until the add is made: a new controller is asked again, and an add that cannot be made
    /// (no room, or the container gone) puts the item into a new pile at the local character's feet.
    void AddItemRPC(const std::shared_ptr<Item>& item);
    /// The requests of this client that no controller has answered yet.
    std::size_t PendingAdds() const { return pendingAdds_.size(); }
    void AddWeapon(const std::shared_ptr<Weapon>& weapon);
    void AddDetector(const std::shared_ptr<Detector>& detector);
    /// Writes one cell on every client.
    void UpdateItemRPC(const Item& item, int slotId, int amount);
    void UpdateWeaponRPC(const Weapon& weapon, int slotID);
    void UpdateDetectorRPC(const Detector& detector, int slotID);
    /// Sends "SyncOpenedByPlayer" to every client.
    void SendOpened(bool isOpen);
    /// Closes the container window while it shows this container, so that nothing acts on a container that is
    /// about to go.
    void CloseWindowOnThis();

    // Handlers of the remote calls.
    void SyncOpenedByPlayer(bool isOpen, const engine::CallInfo& info);
    /// One unit of a template by id: the controller answers with "AddItemRPC2".
    void AddItemRPC(const std::string& itemId, const engine::CallInfo& info);
    void AddItemRPC2(const std::string& itemId, const engine::CallInfo& info);
    void AddItemRPCByJSON(const std::string& json, const engine::CallInfo& info);
    void AddWeaponRPCByJSON(const std::string& jsonData, const engine::CallInfo& info);
    void AddDetectorRPCByJSON(const std::string& json, const engine::CallInfo& info);
    /// Another client's request, numbered by the asker, that the controller add the record (kind: 0 item,
    /// 1 weapon, 2 detector). A request already answered, by this controller or an earlier one, is not made
    /// again.
    void AskAddRPC(int kind, const std::string& json, int request, const engine::CallInfo& info);
    /// The controller's answer to a request, on every client: the record is added (added), or it found no
    /// room and the asker keeps the item (record empty then).
    void AddAskedRPC(int kind, const std::string& json, int asker, int request, bool added,
                     const engine::CallInfo& info);
    void UpdateItemRPCByJSON(const std::string& json, int slotId, int slotAmount, const engine::CallInfo& info);
    void UpdateWeaponRPCByJSON(const std::string& jsonData, int slotId, const engine::CallInfo& info);
    void UpdateDetectorRPCByJSON(const std::string& json, int slotId, const engine::CallInfo& info);
    void UpdateEmptyItemRPC(int slotId, const engine::CallInfo& info);
    /// A client that has just made its copy of the container asks the controller for the current cells.
    void AskContentsRPC(const engine::CallInfo& info);
    /// The controller's answer for one player: who has it open, each own cell's record kind (-1 empty, 0
    /// item, 1 weapon, 2 detector), record and amount, and the seconds left of a removal that has begun on
    /// the controller (negative: none has).
    void ContentsRPC(int forPlayer, int openedBy, const std::vector<int>& kinds,
                     const std::vector<std::string>& records, const std::vector<int>& amounts, double removalLeft,
                     const engine::CallInfo& info);

    /// The longest record text taken from another player (a message of the room is at most 1 MiB).
    static constexpr std::size_t kMaxRecordBytes = 512u << 10;
    /// The most own cells a container has (cell numbers are 8-bit).
    static constexpr std::size_t kMaxCells = 256;

protected:
    void OnCreate() override;
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// This client is in a room and the container has a view there.
    bool Online() const;
    /// Online, when this client has the container open and its window no longer shows it: lets it go for the
    /// others. Anyone else passing by leaves the mark alone.
    void ReleaseIfOpenedHere();
    /// This client controls the container's view (always true offline).
    bool Controls() const;
    /// Online, on every client: a player has taken the open mark (this client's own opening included), or a
    /// joiner learnt from the controller that the container is open.
    virtual void OnOpenedBy(int player) { (void)player; }
    /// The seconds left until a removal that has begun takes the container away; negative when none has.
    virtual double RemovalSecondsLeft() const { return -1; }
    /// Online, on a copy that asked for the cells: the controller's removal has begun and has that many seconds
    /// left. The copy keeps the same time, so that it removes the container in time should it come to drive it.
    virtual void ContinueRemoval(double secondsLeft) { (void)secondsLeft; }
    /// While the copy waits for its controller's cells: keeps the press for the answer and says so (true).
    bool HoldUse(Character* sender);
    /// The container window, bound or found in the scene.
    StashUI* Window() const;
    InventorySystemController* Controller() const;

    engine::Ref<StashUI> _stashUI;
    engine::Ref<InventorySystemController> _inventorySystemController;
    engine::Ref<engine::SceneObject> ownerObject;
    engine::Ref<SpriteOutline> containerOutline;

private:
    /// The add rule of the add calls: the cell that would take the item (none: no room).
    ItemSlot* AddTarget(const Item& item);
    void AddByRule(std::shared_ptr<Item> item);
    /// Sends an add of that kind (0 item, 1 weapon, 2 detector), or asks the controller to.
    void SendAdd(int kind, const std::string& json);
    /// Rebuilds an item of that kind from a peer's record; nothing (with a warning) when it does not fit.
    std::shared_ptr<Item> Rebuild(int kind, const std::string& json, const char* call) const;
    /// Writes one own cell from an update call (item none: empty).
    void WriteCell(int slotId, std::shared_ptr<Item> item, int amount);
    /// After an update left the container empty: a pile, box or body goes over the network.
    void RemoveIfEmptied();
    /// Whether a cell-writing call from that sender may change the container.
    bool MayWrite(const engine::CallInfo& info, const char* call) const;
    bool SenderIsController(const engine::CallInfo& info, const char* call) const;
    bool ValidCell(int slotId, const char* call);

    /// A request of this client for an add, kept until a controller answers it.
    struct PendingAdd {
        int request = 0;
        int kind = 0;
        std::string json;
        /// The controller it was last sent to.
        int askedOf = 0;
    };
    /// The controller answers a request: once per asker and number, whichever controller was asked.
    void ServeAsk(int asker, int request, int kind, const std::string& json);
    /// After a change of control: the kept requests go to the new controller, or are served here.
    void AskAddsAgain();
    /// Requests that a copy driving the container without its cells received, served once the cells come.
    void ServeHeldAsks();
    /// An add that could not be made in this container goes into a new pile at the local character's feet.
    void DropElsewhere(int kind, const std::string& json);
    /// Who drives the container may have changed: a question for the cells and the kept requests follow.
    void OnControlMayHaveChanged();
    /// While a question or a request is out: follows who controls the view, which changes also when its owner
    /// gives it to another player.
    void WatchControl();
    engine::Task<> WatchingControl();
    void OnPlayerLeftRoom(const engine::NetPlayer& player);
    void OnMasterClientSwitched(const engine::NetPlayer& master);
    /// Asks the controller for the current cells, when this client does not drive the container.
    void AskContents();
    /// While a copy waits: the controller may have changed, and the one asked may never answer. A copy that
    /// drives the container now waits no more; another asks again.
    void AskAgainIfWaiting();
    void OnPlayerEnteredRoom(const engine::NetPlayer& player);
    /// Sends the question to whoever controls the view now and starts its time limit.
    void Ask();
    /// The question is over without cells: the kept press goes, and the copy stays shut until it has them.
    void GiveUpQuestion(const char* why);
    engine::Task<> GiveUpUnanswered(int question);
    /// Opens the container for the kept press, if there is one and its character is still there.
    void ServeHeldUse();
    /// The controller sends its current cells to that player.
    void SendContentsTo(int player);
    void OnGestureRightClick(BaseItemSlot* slot);
    void OnGestureBeginDrag(BaseItemSlot* slot);
    void OnGestureEndDrag(BaseItemSlot* slot);
    void OnGestureDrag(BaseItemSlot* slot);
    void OnGestureDrop(BaseItemSlot* slot);

    /// The start step has put the container's own contents into its cells: until then a question about them
    /// waits, with the players who asked it.
    bool contentsFilled_ = false;
    std::vector<int> askedBeforeFilled_;
    int openedBy_ = 0;
    /// Who had it open last: its closing updates follow the end of the mark.
    int lastOpenedBy_ = 0;
    bool listening_ = false;
    bool removing_ = false;
    /// The copy has not had its controller's cells yet.
    bool waitingForContents_ = false;
    /// A question is out: to the player who controlled the view when it was asked, numbered so that its time
    /// limit ends only that question.
    bool asking_ = false;
    int askedOf_ = 0;
    int question_ = 0;
    /// The press of the use button made while waiting, opened when the answer comes (none: no press, or the
    /// player has turned away since).
    engine::Ref<Character> heldUse_;
    bool useHeld_ = false;
    /// This client's requests for adds that no controller has answered yet.
    std::vector<PendingAdd> pendingAdds_;
    /// The requests (asker, number) whose answer this client has heard, the oldest first, so that no
    /// controller makes one twice.
    std::vector<std::pair<int, int>> answered_;
    static constexpr std::size_t kMostAnswered = 1024;
    /// Requests of other players held while this client drives the container without its cells.
    struct HeldAsk {
        int asker = 0;
        int request = 0;
        int kind = 0;
        std::string json;
    };
    std::vector<HeldAsk> heldAsks_;
    bool watching_ = false;
    int controllerSeen_ = 0;
};

/// A world container that carries a personal or the common stash.
class CharacterStash : public PlayerContainer {
public:
    static void Describe(engine::Schema<CharacterStash>& schema) { schema.Inherit<PlayerContainer>(); }
};

/// The container of a dead creature's loot.
class EnemyDeadContainer : public PlayerContainer {
public:
    static void Describe(engine::Schema<EnemyDeadContainer>& schema) { schema.Inherit<PlayerContainer>(); }
};

}  // namespace greyfen
