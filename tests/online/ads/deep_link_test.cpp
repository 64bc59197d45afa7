/*
 * Starts deep link managers with and without a launch address and checks that the first one
 * records it, moves to the lasting scene and stays the one instance.
 */
#include "online/ads/process_deep_link_manager.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using greyfen::ProcessDeepLinkManager;

class DeepLinkTest : public testing_support::EngineTest {
protected:
    // The address is static and outlives the test; left set, it would replace the "None" that
    // another test expects.
    ~DeepLinkTest() override { ProcessDeepLinkManager::LaunchAddress.clear(); }

    /// A manager as a scene holds one, after the frame of its start; empty when it went.
    engine::Ref<ProcessDeepLinkManager> Make() {
        engine::Ref<ProcessDeepLinkManager> manager =
            &scene_->CreateObject("DeepLinks").AddComponent<ProcessDeepLinkManager>();
        Frame();
        return manager;
    }
};

TEST_F(DeepLinkTest, WithoutALinkTheManagerRecordsNoneAndLivesAcrossLoads) {
    ProcessDeepLinkManager& manager = *Make();
    EXPECT_EQ(ProcessDeepLinkManager::Instance(), &manager);
    EXPECT_EQ(manager.DeepLinkUrl(), "None");
    EXPECT_EQ(&manager.Owner().GetScene(), &engine_.Scenes().LastingScene());
}

TEST_F(DeepLinkTest, TheOpeningLinkIsRecordedAndALaterManagerGoes) {
    ProcessDeepLinkManager::LaunchAddress = "greyfen://invite/Reed%20Flats";
    ProcessDeepLinkManager& first = *Make();
    EXPECT_EQ(first.DeepLinkUrl(), "greyfen://invite/Reed%20Flats");

    // The launch address is still set, yet the second manager goes within its first frame. A link
    // that arrives later overwrites the recorded one.
    EXPECT_FALSE(Make());
    EXPECT_EQ(ProcessDeepLinkManager::Instance(), &first);
    first.OnDeepLinkActivated("greyfen://room/Coop");
    EXPECT_EQ(first.DeepLinkUrl(), "greyfen://room/Coop");
}

}  // namespace
