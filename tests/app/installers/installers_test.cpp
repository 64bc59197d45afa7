/*
 * Builds small object trees in a test scene, switches them on and checks which services the
 * contexts then hand out. Installers are filled in while their object is inactive, since switching
 * it on is what makes them bind, and no frame is run before the checks. Some tests ask a context
 * directly, while others read what a Receiver was given when it was injected. The last test moves
 * to the project's context and the lasting scene, whose bindings a normal scene can see too.
 */
#include "app/game.h"
#include "app/installers/inject_objects_in_context.h"
#include "app/installers/player_factory_installer.h"
#include "app/installers/pools_installer.h"
#include "app/installers/project_context_installer.h"
#include "app/installers/sector_installer.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/containers/drop_container.h"
#include "npc/spawn/enemy_factory.h"
#include "npc/spawn/npc_factory.h"
#include "player/combat/bullet.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "world/anomalies/anomaly_factory.h"
#include "world/camera/camera_border.h"
#include "world/locations/scene_transaction.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// Records the context that the engine hands it.
class Receiver final : public engine::Component {
public:
    engine::Container* injectedFrom = nullptr;
    // Stays null if the component is never injected as well as if its context has no
    // DropContainer, so only a non-null value proves that injection took place.
    DropContainer* drops = nullptr;

protected:
    void Inject(engine::Container& container) override {
        injectedFrom = &container;
        // TryResolve yields null for a type that is not bound, so a Receiver can also stand where
        // no container is expected.
        drops = container.TryResolve<DropContainer>();
    }
};

using InstallersTest = testing_support::EngineTest;

// The receiver and the installer come on through the same SetActive call. The receiver can hold
// the container only if the binding was made before its own injection.
TEST_F(InstallersTest, TheCharacterServicesAreBoundBeforeTheSceneIsInjected) {
    auto& game = scene_->CreateObject("Game");
    // Off while the tree is put together, so that the installer does not run before its references
    // are set.
    game.SetActive(false);
    auto& installer = game.AddComponent<PlayerFactoryInstaller>();
    auto& services = game.CreateChild("Services");
    installer.playerFactory = services.AddComponent<PlayerFactory>();
    installer.dropContainer = services.CreateChild("Drops").AddComponent<DropContainer>();
    auto& receiver = game.CreateChild("Receiver").AddComponent<Receiver>();
    game.SetActive(true);

    EXPECT_EQ(receiver.drops, installer.dropContainer.Get());
    EXPECT_EQ(scene_->Context().TryResolve<PlayerFactory>(), installer.playerFactory.Get());
    EXPECT_EQ(scene_->Context().TryResolve<PlayerStats>(), nullptr);  // not set: nothing bound
}

// Each of the four references is set, so each type must resolve to exactly the component that was
// assigned.
TEST_F(InstallersTest, TheGameScenesFactoriesAreBoundForItsComponents) {
    auto& game = scene_->CreateObject("Game");
    game.SetActive(false);
    auto& installer = game.AddComponent<PoolsInstaller>();
    installer.enemyFactory = game.CreateChild("Enemies").AddComponent<EnemyFactory>();
    installer.anomalyFactory = game.CreateChild("Anomalies").AddComponent<AnomalyFactory>();
    installer.npcFactory = game.CreateChild("People").AddComponent<NPCFactory>();
    installer.bulletPool = game.CreateChild("Bullets").AddComponent<BulletPool>();
    game.SetActive(true);

    EXPECT_EQ(scene_->Context().TryResolve<EnemyFactory>(), installer.enemyFactory.Get());
    EXPECT_EQ(scene_->Context().TryResolve<AnomalyFactory>(), installer.anomalyFactory.Get());
    EXPECT_EQ(scene_->Context().TryResolve<NPCFactory>(), installer.npcFactory.Get());
    EXPECT_EQ(scene_->Context().TryResolve<BulletPool>(), installer.bulletPool.Get());
}

TEST_F(InstallersTest, TheSectorBindsTheBorderThatStandsOnAnObjectOfItsOwn) {
    // As the sector's file builds them: the border's object exists, not yet shown, when the sector installs.
    auto& borderObject = scene_->CreateObject("Camera border");
    // This object is never switched on in the test, so the sector has to find a border that is
    // still inactive.
    borderObject.SetActive(false);
    auto& border = borderObject.AddComponent<CameraBorder>();
    auto& sector = scene_->CreateObject("Sector");
    sector.SetActive(false);
    // Nothing is assigned to the installer here: it has to find the border by itself, outside its
    // own tree.
    sector.AddComponent<SectorInstaller>();
    sector.SetActive(true);
    EXPECT_EQ(scene_->Context().TryResolve<CameraBorder>(), &border);
}

TEST_F(InstallersTest, ListedComponentsAreInjectedFromTheInstallersOwnContext) {
    auto& batch = scene_->CreateObject("Batch");
    batch.SetActive(false);
    auto& holder = batch.CreateChild("Holder");
    auto& injector = holder.AddComponent<InjectObjectsInContext>();
    auto& drops = holder.AddComponent<DropContainer>();
    holder.OwnContext().Bind(drops);  // a service of the holder's own context only
    // A sibling of the holder, not a child, so the holder's own context reaches it only through
    // the injector's list.
    auto& listed = batch.CreateChild("Listed").AddComponent<Receiver>();
    // The control: same place in the tree but not listed, so it must not see the holder's
    // container.
    auto& unlisted = batch.CreateChild("Unlisted").AddComponent<Receiver>();
    injector.objectsForInject = {engine::Ref<engine::Component>(listed)};
    batch.SetActive(true);

    EXPECT_EQ(listed.drops, &drops);
    EXPECT_EQ(unlisted.drops, nullptr);
}

TEST_F(InstallersTest, TheRunsSceneSwitcherIsMadeOnceInTheLastingSceneAndBoundForTheRun) {
    // The template below names its component by a type string, which can be built only once the
    // types are registered.
    RegisterAllComponents();
    testing_support::ContentFolder content;
    content.Write("screens/loading/switcher.json",
                  R"({"name": "Switcher", "components": [{"type": "SceneTransaction"}]})");
    engine::AssetStore assets(content.Root());
    // Bound before the holder comes on, because the installer needs the store to load the template
    // from its path.
    engine_.ProjectContext().Bind(assets);
    auto& holder = engine_.Scenes().LastingScene().CreateObject("ProjectContext");
    holder.SetActive(false);
    auto& installer = holder.AddComponent<ProjectContextInstaller>();
    installer.sceneTransaction = "screens/loading/switcher.json";
    holder.SetActive(true);

    SceneTransaction* made = installer.Transaction();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->Owner().GetScene(), &engine_.Scenes().LastingScene());
    EXPECT_EQ(engine_.ProjectContext().TryResolve<SceneTransaction>(), made);
    EXPECT_EQ(scene_->Context().TryResolve<SceneTransaction>(), made);  // every scene sees it
    // Called by hand and with another context, to show that the switcher already made is kept
    // whichever context asks.
    installer.InstallBindings(scene_->Context());                       // a second install makes no second one
    EXPECT_EQ(installer.Transaction(), made);
    SceneTransaction::ResetForTests();
}

}  // namespace
}  // namespace greyfen
