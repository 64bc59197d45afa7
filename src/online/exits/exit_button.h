#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class NetworkView;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class InventorySystemController;
class SceneTransaction;

/// The in-game exits: quit the app, go to the main menu, leave the room and stay in the sector, leave the
/// room for another sector, and the delayed leave. Each saves first; those that leave a room hand what this
/// client drives to another player first. One per scene.
class ExitButton final : public engine::Component {
public:
    static void Describe(engine::Schema<ExitButton>& schema);

    /// The exits of the scene now, or nullptr.
    static ExitButton* Instance() { return instance_.Get(); }

    /// Seconds the delayed leave waits in a room before it goes.
    static constexpr float kJustLeaveSeconds = 4;

    engine::Ref<engine::SceneObject> areYouSurePanel;

    void Init(SceneTransaction* sceneTransaction, InventorySystemController* inventorySystemController);

    // Each starts its exit on this component and returns at once.
    void QuitGame() { StartTask(Quitting()); }
    void GoToMainMenu() { StartTask(GoingToMainMenu()); }
    void LeaveRoom() { StartTask(LeavingRoom()); }
    /// Used by the revive away from a save zone; "_" in the name is dropped ("Sector_13" loads "Sector13").
    void LeaveRoomAndGoToAnotherSector(std::string sectorName) { StartTask(LeavingForSector(std::move(sectorName))); }
    /// Starts the delayed leave.
    void JustStartLeaveRoom();
    engine::Routine JustLeave();
    void PopUpExit();
    /// Destroys the local character's object when this client drives the exits' view.
    void DestroyPlayerRPC(const engine::CallInfo& info);

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Quitting();
    engine::Task<> GoingToMainMenu();
    engine::Task<> LeavingRoom();
    engine::Task<> LeavingForSector(std::string sectorName);
    void LoadScene(const std::string& scene);
    engine::Task<> AwaitItemSave();
    static void SaveStats();
    static void CloseInventoryWindow();

    engine::Ref<SceneTransaction> sceneTransaction_;
    engine::Ref<InventorySystemController> isc_;
    engine::Ref<engine::NetworkView> netView_;
    bool duplicate_ = false;
    static inline engine::Ref<ExitButton> instance_;
};

}  // namespace greyfen
