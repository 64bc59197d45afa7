// The sound manager in a room: sounds go to every client, footsteps stay here, and a peer's call plays only
// names of packed sounds.
#include "app/game.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_test_content.h"
#include "engine/assets/template_builder.h"
#include "engine/audio/audio_system.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::NetValue;
using engine::protocol::CallTarget;
using greyfen::SoundManager;
using testing::ElementsAre;

// Fixture for the manager as one player in a room of two: the engine hosts the scene, while other_
// is the second client, whose received calls show what was sent.
class SoundManagerRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    SoundManagerRoomTest() {
        greyfen::RegisterAllComponents();
        // The manager keeps its state in statics, which outlive a test, so it is cleared here and
        // again in the destructor.
        SoundManager::ResetForTests();
        // The view id 7 is what the peer's calls in the second test are addressed to, so both must
        // change together.
        sounds_.content.Write("templates/sounds.json",
                              R"({"components": [{"type": "NetworkView", "viewId": 7}, {"type": "SoundManager"}]})");
        engine_.AddSystem<engine::AudioSystem>(engine_, engine::AudioOptions{.openDevice = false});
        UseRooms(sounds_.store);
    }
    ~SoundManagerRoomTest() override { SoundManager::ResetForTests(); }

    /// The engine makes a room and the other player joins it; the manager is placed in the scene.
    SoundManager& InRoom() {
        EngineOpensOtherJoins();
        engine::TemplateBuilder templates(sounds_.store);
        return *templates.Instantiate("templates/sounds.json", *scene_).GetComponent<SoundManager>();
    }
    // Gives each call the other client received as its method, a space and its first argument,
    // such as PlaySoundRPC "Coins"; a call without arguments ends in the space.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const auto& call : other_.calls)
            heard.push_back(call.method + " " + (call.arguments.empty() ? "" : call.arguments[0].Describe()));
        return heard;
    }
    // Counts every child of the manager's object, so it stands for the sounds only while the
    // template gives that object no children.
    static std::size_t SoundsUnder(const SoundManager& manager) { return manager.Owner().ChildCount(); }

    testing_support::SoundContent sounds_;
};

TEST_F(SoundManagerRoomTest, SoundsReachTheWholeRoomButAFootstepStaysHere) {
    SoundManager& manager = InRoom();
    SoundManager::PlaySound("Coins");
    EXPECT_EQ(SoundsUnder(manager), 1u);  // the sender hears its own call at once
    SoundManager::PlaySound("Steps1");    // "Steps" and one more character: here only
    EXPECT_EQ(SoundsUnder(manager), 2u);
    // Two characters follow "Steps", so this is no footstep and goes to the room.
    SoundManager::PlaySound("Steps12");
    SoundManager::PlaySoundNotSync("Coins");
    SoundManager::PlaySoundWithLocation("Coins", {3, 4, 0});
    SoundManager::PlaySound("");  // logged, sent to nobody
    ASSERT_TRUE(Until([&] { return other_.calls.size() >= 3; }));
    // Serving on after the third call gives a footstep or a local sound sent by mistake time to
    // arrive and break the exact list below.
    Serve(20);
    EXPECT_THAT(Heard(), ElementsAre("PlaySoundRPC \"Coins\"", "PlaySoundRPC \"Steps12\"",
                                     "PlaySoundRPCWithLocation \"Coins\""));
}

TEST_F(SoundManagerRoomTest, APeerCanPlayOnlyPackedSounds) {
    SoundManager& manager = InRoom();
    // SendCall succeeds for these names too: the sender does not judge them, the receiving manager
    // refuses them.
    for (const char* name : {"../templates/sounds", "game/Coins", "sounds/game/Coins.wav"})
        EXPECT_TRUE(other_.client.SendCall({7, "PlaySoundRPC", CallTarget::others, {NetValue(name)}, false}));
    EXPECT_TRUE(other_.client.SendCall({7, "PlaySoundRPC", CallTarget::others, {NetValue("Coins")}, false}));
    ASSERT_TRUE(Until([&] { return SoundsUnder(manager) == 1; }));
    // A refused name that played late would raise the count above 1, and the name check shows that
    // the one sound is the last call's.
    Serve(20);
    EXPECT_EQ(SoundsUnder(manager), 1u);
    EXPECT_EQ(manager.Owner().Child(0).Name(), "Sound: Coins");
}

}  // namespace
