/*
 * Checks how the player's character comes into the scene, both offline and after joining a room.
 * The factory announces its steps through static events; a component in the scene turns them into
 * an ordered log, which the tests compare with the local character, the scene's context and the
 * units. Offline the character is there after two frames, while a connected factory waits until a
 * room is joined. The local character is static too, so both fixtures set it back to null when
 * they end.
 */
#include "player/spawn/player_factory.h"

#include "app/game.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"
#include "world/units/scene_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

/// Writes down what the factory announces, in order.
class Announcements final : public engine::Component {
public:
    void Created(Character* character) { log.push_back("created " + Name(character)); }
    void Spawned(Character* character) { log.push_back("spawned " + Name(character)); }
    void Destroyed(Character* character) { log.push_back("destroyed " + Name(character)); }
    // A null character is logged as none instead of being dereferenced, so such an announcement
    // would show up as a failed comparison.
    static std::string Name(Character* character) { return character ? character->Owner().Name() : "none"; }

    std::vector<std::string> log;
};

class PlayerFactoryTest : public testing_support::EngineTest {
protected:
    PlayerFactoryTest() {
        // The template below names its component by a type string, so the types are registered
        // before anything is made from it.
        RegisterAllComponents();
        content.Write("templates/characters/hero.json", R"({"name": "Hero", "components": [{"type": "Character"}]})");
        engine_.ProjectContext().Bind(assets);
        units = &scene_->CreateObject("Units").AddComponent<SceneUnits>();
        announcements = &scene_->CreateObject("Log").AddComponent<Announcements>();
        // The handlers are attached before the factory wakes, so the first announcement cannot be
        // missed.
        PlayerFactory::OnCharacterCreated.Add(announcements, &Announcements::Created);
        PlayerFactory::OnCharacterSpawned.Add(announcements, &Announcements::Spawned);
        PlayerFactory::OnCharacterDestroyed.Add(announcements, &Announcements::Destroyed);
        auto& holder = scene_->CreateObject("Factory");
        // The holder is inactive while the prefab path is set, so the factory does not wake with
        // an empty path.
        holder.SetActive(false);
        factory = &holder.AddComponent<PlayerFactory>();
        factory->playerPrefab = "templates/characters/hero.json";
        holder.SetActive(true);
    }
    // The local character and the units instance outlive the test's scene objects, so they are
    // reset here; otherwise the next test would start with them.
    ~PlayerFactoryTest() override {
        PlayerFactory::SetLocalCharacter(nullptr);
        SceneUnits::ResetInstance();
        engine_.ProjectContext().Clear();
    }

    // Must stay above assets, whose initialiser calls content.Root(): members are built in the
    // order of their declaration.
    testing_support::ContentFolder content;
    engine::AssetStore assets{content.Root()};
    SceneUnits* units = nullptr;
    Announcements* announcements = nullptr;
    PlayerFactory* factory = nullptr;
};

TEST_F(PlayerFactoryTest, OfflineTheFactorySpawnsOneBoundAnnouncedCharacterAtTheOrigin) {
    Frame();
    Frame();
    Character* hero = PlayerFactory::LocalCharacter();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Owner().Position(), glm::vec2(0, 0));
    // The spawn makes the character reachable in three ways: as the local character, through the
    // scene's context and in the list of units. The second spawn has to update all of them.
    EXPECT_EQ(scene_->Context().TryResolve<Character>(), hero);
    EXPECT_TRUE(units->Contains(hero));
    EXPECT_EQ(announcements->log, (std::vector<std::string>{"created Hero", "spawned Hero"}));
}

TEST_F(PlayerFactoryTest, ASecondSpawnRemovesTheFirstCharacterBeforeMakingANewOne) {
    Frame();
    Frame();
    Character* first = PlayerFactory::LocalCharacter();
    ASSERT_NE(first, nullptr);
    // Cleared so that the log below holds only what the second spawn announces, starting with the
    // removal of the first character.
    announcements->log.clear();
    factory->SpawnPlayer();
    Character* second = PlayerFactory::LocalCharacter();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->Owner().ActiveSelf());  // hidden, not destroyed
    EXPECT_FALSE(units->Contains(first));
    EXPECT_EQ(scene_->Context().TryResolve<Character>(), second);
    EXPECT_EQ(announcements->log, (std::vector<std::string>{"destroyed Hero", "created Hero", "spawned Hero"}));

    // The removed character's own later disabling reaches nobody through the factory.
    first->Owner().Destroy();
    // The frame lets the destruction take effect. The log stays at three entries, so destroyed is
    // not announced twice for the same character.
    Frame();
    EXPECT_EQ(announcements->log.size(), 3u);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

// Sets the factory in a room with a second participant, other_, whose received calls are kept and
// can be searched. The subscriptions are removed by hand in the destructor, because the events are
// static and the component is not.
class JoiningFactoryTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    JoiningFactoryTest() {
        RegisterAllComponents();
        // This template has no name of its own. The spawned object is called by kOnlineName, which
        // appears in the log as OnlineCharacter.
        content.Write("templates/net/online_player.json",
                      R"({"components": [{"type": "NetworkView"}, {"type": "Character"}],
                          "children": [{"name": "Label", "components": [{"type": "OnlineEntityInfoLabel"}]}]})");
        UseRooms(assets);
        announcements = &scene_->CreateObject("Log").AddComponent<Announcements>();
        PlayerFactory::OnCharacterCreated.Add(announcements, &Announcements::Created);
        PlayerFactory::OnCharacterSpawned.Add(announcements, &Announcements::Spawned);
    }
    ~JoiningFactoryTest() override {
        PlayerFactory::OnCharacterCreated.Remove(announcements, &Announcements::Created);
        PlayerFactory::OnCharacterSpawned.Remove(announcements, &Announcements::Spawned);
        PlayerFactory::SetLocalCharacter(nullptr);
    }

    testing_support::ContentFolder content;
    engine::AssetStore assets{content.Root()};
    Announcements* announcements = nullptr;
};

TEST_F(JoiningFactoryTest, AJoinerSpawnsItsNetworkedCharacterUnannouncedAndSwitchesItsCopies) {
    // The other side opens the room first, so this player enters as a guest and not as the master.
    OtherOpens();
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    scene_->CreateObject("Factory").AddComponent<PlayerFactory>();  // connected: it waits for the room
    Frame();
    EXPECT_EQ(PlayerFactory::LocalCharacter(), nullptr);
    ASSERT_TRUE(rooms_->JoinRoom("yard"));
    ASSERT_TRUE(Until([] { return PlayerFactory::LocalCharacter() != nullptr; }));
    Character* character = PlayerFactory::LocalCharacter();
    EXPECT_EQ(character->Owner().Name(), PlayerFactory::kOnlineName);
    EXPECT_TRUE(character->IsMine());
    // Not the master: nothing reloads the stats and items, yet whatever holds the character binds to it.
    EXPECT_EQ(announcements->log, (std::vector<std::string>{"spawned OnlineCharacter"}));

    // The call is matched by view id as well as by method, so a ReloadIsMine meant for another
    // object does not count.
    const std::int64_t viewId = character->View()->ViewId();
    ASSERT_TRUE(Until([&] {
        for (const auto& call : other_.calls)
            if (call.viewId == viewId && call.method == "ReloadIsMine") return true;
        return false;
    }));
}

TEST_F(JoiningFactoryTest, TheLabelOverTheNewCharacterTellsTheOthersThePlayersName) {
    // The stored name Marta differs from the room's name for this player, so the test can tell
    // which of the two was sent last.
    auto record = std::make_shared<SessionData>();
    record->CharacterName = "Marta";
    LoadResources::SetCurrentSessionData(record);
    scene_->CreateObject("Stats").AddComponent<PlayerStats>();
    Advance(0.2);
    OtherOpens();
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    scene_->CreateObject("Factory").AddComponent<PlayerFactory>();
    ASSERT_TRUE(rooms_->JoinRoom("yard"));
    ASSERT_TRUE(Until([] { return PlayerFactory::LocalCharacter() != nullptr; }));
    // The last word is the one a later joiner gets: the room's name of this player ("engine" here).
    const auto lastName = [&]() -> std::string {
        std::string name = "no name sent";
        for (const auto& call : other_.calls)
            if (call.method == "SyncText" && !call.arguments.empty() && call.arguments[0].AsText())
                name = *call.arguments[0].AsText();
        return name;
    };
    // Polled, because other texts may arrive before the final one. EXPECT rather than ASSERT lets
    // the two resets below run even if the name never comes.
    EXPECT_TRUE(Until([&] { return lastName() == "engine"; })) << lastName();
    PlayerStats::ResetInstance();
    LoadResources::SetCurrentSessionData(nullptr);
}

}  // namespace
}  // namespace greyfen
