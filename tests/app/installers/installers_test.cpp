#include "app/installers/inject_objects_in_context.h"
#include "app/installers/player_factory_installer.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "inventory/containers/drop_container.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// Records the context that the engine hands it.
class Receiver final : public engine::Component {
public:
    engine::Container* injectedFrom = nullptr;
    DropContainer* drops = nullptr;

protected:
    void Inject(engine::Container& container) override {
        injectedFrom = &container;
        drops = container.TryResolve<DropContainer>();
    }
};

using InstallersTest = testing_support::EngineTest;

TEST_F(InstallersTest, TheCharacterServicesAreBoundBeforeTheSceneIsInjected) {
    auto& game = scene_->CreateObject("Game");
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

TEST_F(InstallersTest, ListedComponentsAreInjectedFromTheInstallersOwnContext) {
    auto& batch = scene_->CreateObject("Batch");
    batch.SetActive(false);
    auto& holder = batch.CreateChild("Holder");
    auto& injector = holder.AddComponent<InjectObjectsInContext>();
    auto& drops = holder.AddComponent<DropContainer>();
    holder.OwnContext().Bind(drops);  // a service of the holder's own context only
    auto& listed = batch.CreateChild("Listed").AddComponent<Receiver>();
    auto& unlisted = batch.CreateChild("Unlisted").AddComponent<Receiver>();
    injector.objectsForInject = {engine::Ref<engine::Component>(listed)};
    batch.SetActive(true);

    EXPECT_EQ(listed.drops, &drops);
    EXPECT_EQ(unlisted.drops, nullptr);
}

}  // namespace
}  // namespace greyfen
