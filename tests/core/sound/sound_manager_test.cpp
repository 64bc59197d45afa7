/*
 * Checks how SoundManager turns a name into a playing scene object: lookup, placement, lifetime,
 * volume, mute, cross-fade and the warnings for names it cannot find. The tests drive it through
 * its static functions, through calls dispatched on its NetworkView as if from a peer, and through
 * SoundManagerComponent's switches. They read the outcome from the scene's objects, from the
 * static current and last tracks and from the log. Because the manager's state is static, the
 * fixture resets it before and after each test. Frame and Advance move time on, and fades, expiry
 * and a manager's start depend on them.
 */
#include "core/sound/sound_manager.h"

#include "app/game.h"
#include "core/sound/packed_sounds.h"
#include "core/sound/sound_manager_component.h"
#include "core/sound/sound_test_content.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/slider.h"
#include "support/engine_fixture.h"
#include "world/locations/current_location_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using greyfen::SoundManager;
using testing::ElementsAre;
using testing::HasSubstr;

// Fixture with a scene, sound content, settings and an audio system that opens no device. It
// collects logged warnings, so a test can demand the exact lines or none at all.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    SoundManagerTest() {
        greyfen::RegisterAllComponents();
        SoundManager::ResetForTests();
        // Both are bound before a test makes its manager, which takes its clips from this store
        // and its volumes from these settings.
        engine_.ProjectContext().Bind(sounds_.store);
        engine_.ProjectContext().Bind(*sounds_.settings);
        engine_.AddSystem<engine::AudioSystem>(engine_, engine::AudioOptions{.openDevice = false});
        // The callback captures this, so the destructor has to remove it before warnings_ is gone.
        // The line arrives as a view and is copied into a string, since it may not outlive the
        // call.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::warning) warnings_.emplace_back(line);
        });
        Frame();
    }
    ~SoundManagerTest() override {
        engine::Log::RemoveListener(listener_);
        SoundManager::ResetForTests();
    }

    // Makes a root object with a network view beside the manager, so that a test can dispatch a
    // peer's calls on that view. The newest manager serves the static calls, so calling this twice
    // moves them to the second one.
    SoundManager& MakeManager(const char* name = "Sounds") {
        engine::SceneObject& object = scene_->CreateObject(name);
        object.AddComponent<engine::NetworkView>();
        return object.AddComponent<SoundManager>();
    }

    /// The playing objects of a kind ("Sound: ", "Music: ") under the manager and at the scene's root.
    std::vector<engine::SceneObject*> Playing(const SoundManager& manager, const std::string& prefix) const {
        // The manager's direct children come first and the root objects after them. Tests index
        // into this order: with one sound of each sort, [0] is the one under the manager and [1]
        // the one standing in the world.
        std::vector<engine::SceneObject*> found;
        auto consider = [&](engine::SceneObject& object) {
            // rfind with position 0 matches only at the start of the name, so "Sound: " takes
            // every sound and "Sound: Coins" the Coins ones. Objects already being destroyed are
            // skipped, as they may still hang in the scene.
            if (object.Name().rfind(prefix, 0) == 0 && !object.Destroying()) found.push_back(&object);
        };
        for (std::size_t i = 0; i < manager.Owner().ChildCount(); ++i) consider(manager.Owner().Child(i));
        for (std::size_t i = 0; i < scene_->RootCount(); ++i) consider(scene_->Root(i));
        return found;
    }
    // The object must have an AudioSource, as the pointer is used unchecked.
    static engine::AudioSource& SourceOf(engine::SceneObject* object) {
        return *object->GetComponent<engine::AudioSource>();
    }
    // Empties the list as it returns it, so each check sees just the warnings since the one
    // before.
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings_, {}); }

    testing_support::SoundContent sounds_;

private:
    int listener_ = 0;
    std::vector<std::string> warnings_;
};

TEST_F(SoundManagerTest, APackedSoundPlaysUnderTheManagerForTheLengthOfItsClip) {
    SoundManager& manager = MakeManager();
    SoundManager::SoundVolume(0.3f);
    SoundManager::PlaySound("Coins");
    SoundManager::PlaySoundNotSync("Coins");
    SoundManager::PlaySound("Empty");  // no length: it stays a second

    // Both ways of playing start a sound here, so two objects are expected.
    auto coins = Playing(manager, "Sound: Coins");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->Parent(), &manager.Owner());
    engine::AudioSource& source = SourceOf(coins[0]);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.loop);
    EXPECT_FALSE(source.spatial);
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_EQ(source.group, "sound");

    // The Coins clip lasts 0.5 s, so 0.6 s ends both of its sounds while Empty, kept for a second,
    // remains. The next 0.5 s brings the total to 1.1 s and ends that one too.
    Advance(0.6);
    EXPECT_TRUE(Playing(manager, "Sound: Coins").empty());
    EXPECT_EQ(Playing(manager, "Sound: Empty").size(), 1u);
    Advance(0.5);
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(SoundManagerTest, OnlyNamesOfPackedSoundsPlayAndEveryOtherIsAMissingClip) {
    SoundManager& manager = MakeManager();
    // A name must match exactly and stand alone: another case, a folder, an extension, a step
    // upwards or an absolute path all make it a missing clip.
    const std::string missing[] = {"Nope",          "coins",     "game/Coins", "sounds/game/Coins",
                                   "../game/Coins", "Coins.wav", "readme",     "/etc/passwd"};
    for (const std::string& name : missing) {
        SoundManager::PlaySound(name);
        SoundManager::PlaySoundWithLocation(name, {1, 2, 0});
        // The lookup returns null without a line of its own: the two warnings expected below
        // belong to the two play calls, and a third would fail the match.
        EXPECT_EQ(SoundManager::GetSoundClip(name), nullptr) << name;
        EXPECT_THAT(TakeWarnings(),
                    ElementsAre(HasSubstr(" :: Файл не найден: " + name), HasSubstr(" :: Файл не найден: " + name)));
    }
    SoundManager::PlaySound("");
    SoundManager::PlaySoundNotSync("");
    SoundManager::PlayMusic("", true);
    // An empty name has its own message, distinct from the missing file's, and each of the three
    // calls logs it once.
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(HasSubstr("(greyfen::SoundManager) :: Имя файла не указанно."),
                            HasSubstr(" :: Имя файла не указанно."), HasSubstr(" :: Имя файла не указанно.")));
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());
    ASSERT_NE(SoundManager::GetSoundClip("Coins"), nullptr);
    EXPECT_NEAR(SoundManager::GetSoundClip("Coins")->length, 0.5, 1e-6);
}

TEST_F(SoundManagerTest, APeersCallPlaysOnlyAPackedSound) {
    SoundManager& manager = MakeManager();
    auto& view = *manager.Owner().GetComponent<engine::NetworkView>();
    const engine::CallInfo info{.sender = 2};
    // Dispatch returns true although the name is refused: the call reached its method, and the
    // refusal happens inside it as a warning.
    EXPECT_TRUE(view.Dispatch("PlaySoundRPC", {engine::NetValue("../../settings")}, info));
    EXPECT_TRUE(view.Dispatch("PlaySoundRPCWithLocation",
                              {engine::NetValue("music/Radio"), engine::ToNet(glm::vec3(1, 2, 3))}, info));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(HasSubstr("Файл не найден: ../../settings"), HasSubstr("Файл не найден: music/Radio")));
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());

    // The same two methods with a packed name do play, which shows that the names and not the
    // calls were refused above.
    EXPECT_TRUE(view.Dispatch("PlaySoundRPC", {engine::NetValue("Coins")}, info));
    EXPECT_TRUE(view.Dispatch("PlaySoundRPCWithLocation",
                              {engine::NetValue("Coins"), engine::ToNet(glm::vec3(4, 5, 6))}, info));
    auto played = Playing(manager, "Sound: Coins");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0]->Parent(), &manager.Owner());
    // The located sound has no parent, so moving the manager would not carry it along. Its
    // position keeps x and y of (4, 5, 6) and drops z.
    EXPECT_EQ(played[1]->Parent(), nullptr);
    EXPECT_EQ(played[1]->Position(), glm::vec2(4, 5));
}

TEST_F(SoundManagerTest, APeersUnknownNamesAreLoggedPrintableShortAndSeldom) {
    SoundManager& manager = MakeManager();
    auto& view = *manager.Owner().GetComponent<engine::NetworkView>();
    const engine::CallInfo info{.sender = 2};
    // A line break and an escape character would let a peer's name start a new log line or colour
    // the output. The text is 25 characters before the 300 x's, far beyond what the log line may
    // hold.
    const std::string forged = "Coins\n[error] forged\x1b[31m" + std::string(300, 'x');
    for (int call = 0; call < 10; ++call) view.Dispatch("PlaySoundRPC", {engine::NetValue(forged)}, info);
    auto told = TakeWarnings();
    ASSERT_EQ(told.size(), 1u);  // once for the name, not on every call
    EXPECT_THAT(told[0], HasSubstr(" :: Файл не найден: Coins\\x0a[error] forged\\x1b[31mxxx"));
    // The ellipsis marks a name that was cut. The size checked below counts bytes, and the
    // Cyrillic letters of the message take two each in UTF-8, so fewer than 160 characters fit.
    EXPECT_THAT(told[0], testing::EndsWith("…"));
    EXPECT_EQ(told[0].find_first_of("\n\x1b"), std::string::npos);
    EXPECT_LT(told[0].size(), 160u);

    // Many names: a few lines a second, and a name told once is not told again.
    for (int i = 0; i < 50; ++i)
        view.Dispatch("PlaySoundRPCWithLocation",
                      {engine::NetValue("Nope" + std::to_string(i)), engine::ToNet(glm::vec3(0))}, info);
    // No time passes between the calls, so the forged name and Nope0 to Nope2 make four lines in
    // all, and the other 47 names are dropped.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Nope0"), HasSubstr("Nope1"), HasSubstr("Nope2")));
    // More than a second passes, so lines may be logged again. Nope0 stays quiet because it was
    // told before, while Nope49 was dropped untold and so still gets its line.
    Advance(1.1);
    view.Dispatch("PlaySoundRPC", {engine::NetValue("Nope0")}, info);
    view.Dispatch("PlaySoundRPC", {engine::NetValue("Nope49")}, info);
    view.Dispatch("PlaySoundRPC", {engine::NetValue("")}, info);
    // The empty name is remembered like any other, so the second of these calls adds nothing.
    view.Dispatch("PlaySoundRPC", {engine::NetValue("")}, info);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Nope49"), HasSubstr(" :: Имя файла не указанно.")));
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());

    // This client's own calls keep their line every time.
    SoundManager::PlaySound("Nope0");
    // Nope0 was already told for the peer, yet both local calls log it: neither the memory of
    // names nor the rate limit applies to them.
    SoundManager::PlaySound("Nope0");
    EXPECT_EQ(TakeWarnings().size(), 2u);
}

TEST_F(SoundManagerTest, SoundsAreLookedUpAmongSoundsAndTracksAmongTracks) {
    // Written before the manager is made, because the files are listed once and a later file would
    // not be found. Its 3 s against the sound's 0.5 s tell the two apart below.
    sounds_.content.Write("sounds/game/Music/Coins.wav", testing_support::SilentWav(3));  // a track of a sound's name
    SoundManager& manager = MakeManager();
    SoundManager::PlaySound("Radio");
    SoundManager::PlaySoundWithLocation("Theme", {1, 2, 0});
    // Asking for a clip by a track's name gives null and no warning, so only the three play calls
    // appear in the list below.
    EXPECT_EQ(SoundManager::GetSoundClip("Night"), nullptr);
    SoundManager::PlayMusic("Steps1", true);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(" :: Файл не найден: Radio"), HasSubstr("Файл не найден: Theme"),
                                            HasSubstr(" :: Файл не найден: Steps1")));
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());
    // The refused PlayMusic call must not leave a half-started track behind.
    EXPECT_EQ(SoundManager::current.Get(), nullptr);

    // One name, two files: the sound and the track, each found among its own kind.
    SoundManager::PlayMusic("Coins", true);
    SoundManager::PlaySound("Coins");
    ASSERT_NE(SoundManager::current.Get(), nullptr);
    // The lengths prove which file was taken: 3 s is the track, 0.5 s the sound.
    EXPECT_NEAR(SoundManager::current->clip->length, 3, 1e-6);
    EXPECT_NEAR(SoundManager::GetSoundClip("Coins")->length, 0.5, 1e-6);
    EXPECT_EQ(Playing(manager, "Sound: Coins").size(), 1u);
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(SoundManagerTest, APositionalSoundStandsInTheWorldAndFallsSilentAtNinetyUnits) {
    SoundManager& manager = MakeManager();
    // The manager stands far from the sound, so a position taken relative to it would come out
    // near (510, 480) instead of (10, -20).
    manager.Owner().SetPosition({500, 500});
    SoundManager::PlaySoundWithLocation("Coins", {10, -20, 0});
    auto played = Playing(manager, "Sound: Coins");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]->Parent(), nullptr);
    EXPECT_EQ(played[0]->Position(), glm::vec2(10, -20));
    engine::AudioSource& source = SourceOf(played[0]);
    EXPECT_TRUE(source.spatial);
    EXPECT_FLOAT_EQ(source.maxDistance, 90);
    // At the greatest distance the fall-off is exactly zero, so a listener 90 units away hears
    // nothing.
    EXPECT_FLOAT_EQ(engine::AudioSource::FallOff(90, source.minDistance, source.maxDistance), 0);
    Advance(0.6);
    EXPECT_TRUE(Playing(manager, "Sound: ").empty());
}

TEST_F(SoundManagerTest, VolumesComeFromTheSettingsAndTheSlidersStoreThem) {
    // Only the music key is stored, so the test covers both a value read from the settings and the
    // default for a key that is absent.
    sounds_.settings->SetFloat("musicVolume", 0.2f);
    // Both statics start at 0.9, which is neither the stored 0.2 nor the default 0.5, so a volume
    // that was never loaded shows up as a failure.
    SoundManager::musicVolume = 0.9f;
    SoundManager::soundVolume = 0.9f;
    engine::SceneObject& object = scene_->CreateObject("Sounds");
    // The object stays inactive until its sliders are assigned, so that the manager finds them in
    // place when it is switched on.
    object.SetActive(false);
    auto& music = object.CreateChild("Music").AddComponent<engine::Slider>();
    auto& sound = object.CreateChild("Sound").AddComponent<engine::Slider>();
    auto& manager = object.AddComponent<SoundManager>();
    manager.musicSlider = music;
    manager.soundSlider = sound;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(SoundManager::soundVolume, 0.5f);  // no key: the default
    // The volumes are loaded on activation, but the sliders are checked only after a frame, in
    // which the manager starts.
    Frame();
    EXPECT_FLOAT_EQ(music.Value(), 0.2f);
    EXPECT_FLOAT_EQ(sound.Value(), 0.5f);

    SoundManager::PlayMusic("Radio", true);
    // The value is set without a notification and the handler called by hand, so the results below
    // come from that one call.
    music.SetValueWithoutNotify(0.7f);
    manager.ChangedVolMus();
    sound.SetValueWithoutNotify(0.4f);
    manager.ChangedVolSound();
    // Moving the music slider reaches the playing track at once as well as the settings.
    EXPECT_FLOAT_EQ(SoundManager::current->volume, 0.7f);
    EXPECT_FLOAT_EQ(sounds_.settings->GetFloat("musicVolume"), 0.7f);
    EXPECT_FLOAT_EQ(sounds_.settings->GetFloat("soundVolume"), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::soundVolume, 0.4f);
}

TEST_F(SoundManagerTest, MuteSwitchesActOnTheTrackAtOnceAndOnSoundsFromNowOn) {
    SoundManager& manager = MakeManager();
    greyfen::SoundManagerComponent controls;
    SoundManager::PlayMusic("Radio", true);
    SoundManager::PlaySound("Coins");
    // The argument tells whether the sound is on, not whether it is muted: false mutes and true
    // brings it back.
    controls.ToggleMusicMuted(false);
    controls.ToggleSoundMuted(false);
    EXPECT_TRUE(SoundManager::current->mute);
    // No time passes between the two Coins sounds, so both still play: [0] is the older and [1]
    // the one started after the switch. A running sound keeps its state, while the current track
    // is changed directly.
    EXPECT_FALSE(SourceOf(Playing(manager, "Sound: Coins")[0]).mute);  // started before
    SoundManager::PlaySound("Coins");
    EXPECT_TRUE(SourceOf(Playing(manager, "Sound: Coins")[1]).mute);
    EXPECT_EQ(SourceOf(Playing(manager, "Sound: Coins")[1]).EffectiveVolume(), 0);

    controls.ToggleMusicMuted(true);
    EXPECT_FALSE(SoundManager::current->mute);
    // Clearing the mute restores a volume that can be heard, so the mute did not overwrite the
    // track's own volume with zero.
    EXPECT_GT(SoundManager::current->EffectiveVolume(), 0);
    // The component's call takes only a name and gives a looping track.
    controls.PlayMusic("Theme");
    EXPECT_TRUE(SoundManager::current->loop);
}

TEST_F(SoundManagerTest, ANewTrackCrossFadesWithTheOldOne) {
    SoundManager& manager = MakeManager();
    SoundManager::MusicVolume(0.8f);
    SoundManager::PlayMusic("Radio", false);
    engine::AudioSource* radio = SoundManager::current.Get();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->Owner().Name(), "Music: Radio");
    EXPECT_EQ(radio->Owner().Parent(), &manager.Owner());
    // With no track playing before it, the first one starts at the full music volume instead of
    // rising from zero.
    EXPECT_FLOAT_EQ(radio->volume, 0.8f);  // nothing to fade from
    EXPECT_FALSE(radio->loop);
    EXPECT_EQ(radio->group, "music");

    SoundManager::PlayMusic("Theme", true);
    engine::AudioSource* theme = SoundManager::current.Get();
    // The old track moves from current to last and fades out there, while the new one takes
    // current and starts silent.
    EXPECT_EQ(SoundManager::last.Get(), radio);
    EXPECT_FLOAT_EQ(theme->volume, 0);
    Frame();  // each frame closes 5 % of the gap at the default speed
    // One frame takes the old track from 0.8 to 0.76, 5 % of the way to zero, and the new one from
    // 0 to 0.04, 5 % of the way to 0.8.
    EXPECT_NEAR(radio->volume, 0.8f * 0.95f, 1e-4);
    EXPECT_NEAR(theme->volume, 0.8f * 0.05f, 1e-4);

    SoundManager::MusicVolume(0.4f);  // the rising track aims at the new volume
    Advance(1);
    // Closing a share of the gap each frame slows down near the target, so the check allows 0.02
    // of difference.
    EXPECT_NEAR(theme->volume, 0.4f, 0.02f);
    Advance(1);
    // Once faded out, the old track is dropped from last and its object leaves the scene, so
    // finished tracks do not pile up.
    EXPECT_EQ(SoundManager::last.Get(), nullptr);
    EXPECT_THAT(Playing(manager, "Music: "), ElementsAre(&theme->Owner()));
}

TEST_F(SoundManagerTest, ATrackStillFadingIsStoppedWhenTheNextFadeBegins) {
    SoundManager& manager = MakeManager();
    SoundManager::PlayMusic("Radio", true);
    SoundManager::PlayMusic("Theme", true);
    engine::AudioSource* radio = SoundManager::last.Get();
    Advance(0.5);
    // Half a second is too short for the fade to finish, which the rest of the test relies on:
    // Radio must still be fading when a third track comes.
    ASSERT_EQ(SoundManager::last.Get(), radio);  // still fading
    SoundManager::PlayMusic("Night", true);
    // Only one track can be held in last. Radio gives up that place to Theme and is cut off at
    // once, or it would go on playing with nothing left to fade it.
    EXPECT_FALSE(radio->IsPlaying());
    Frame();
    ASSERT_NE(SoundManager::last.Get(), nullptr);
    EXPECT_EQ(SoundManager::last->Owner().Name(), "Music: Theme");
    // Theme fading and Night rising are the two that remain; Radio's object is already gone or on
    // its way out.
    EXPECT_EQ(Playing(manager, "Music: ").size(), 2u);
    Advance(3);
    EXPECT_EQ(Playing(manager, "Music: ").size(), 1u);
    EXPECT_EQ(SoundManager::current->Owner().Name(), "Music: Night");
}

TEST_F(SoundManagerTest, AMissingTrackLeavesTheMusicAsItIs) {
    MakeManager();
    SoundManager::PlayMusic("Radio", true);
    engine::AudioSource* radio = SoundManager::current.Get();
    // The name is looked up before the tracks change places. Were it the other way round, Radio
    // would sit in last and fade out with nothing to follow it.
    SoundManager::PlayMusic("Silence", true);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(" :: Файл не найден: Silence")));
    EXPECT_EQ(SoundManager::current.Get(), radio);
    EXPECT_EQ(SoundManager::last.Get(), nullptr);
    EXPECT_TRUE(radio->IsPlaying());
}

TEST_F(SoundManagerTest, TheBarHubStartsNoTrackButAPositionalOne) {
    auto bar = std::make_shared<greyfen::Location>();
    bar->namekey = "BarScene";
    bar->musicNamekey = "Theme";
    auto& locations = scene_->CreateObject("Locations").AddComponent<greyfen::CurrentLocationManager>();
    // The location is set before the manager's first frame, since the manager starts the
    // location's track when it starts.
    locations.CurrentLocation = bar;
    SoundManager& manager = MakeManager();
    Frame();  // the manager starts: no location music in the bar hub either
    SoundManager::PlayMusic("Radio", true);
    // Neither the location's own track, Theme, nor the one asked for by name may start here, so
    // current stays empty.
    EXPECT_EQ(SoundManager::current.Get(), nullptr);

    // The call with a position is exempt from the bar's rule, and its track stands at the scene's
    // root like a located sound, with the same 90 units of reach.
    SoundManager::PlayMusicWithSource("Radio", true, {30, 40, 0});
    ASSERT_NE(SoundManager::current.Get(), nullptr);
    EXPECT_EQ(SoundManager::current->Owner().Parent(), nullptr);
    EXPECT_EQ(SoundManager::current->Owner().Position(), glm::vec2(30, 40));
    EXPECT_TRUE(SoundManager::current->spatial);
    EXPECT_FLOAT_EQ(SoundManager::current->maxDistance, 90);
    (void)manager;
}

TEST_F(SoundManagerTest, AStartingManagerPlaysTheLocationsTrack) {
    auto sector = std::make_shared<greyfen::Location>();
    sector->namekey = "Sector_13";
    sector->musicNamekey = "Night";
    scene_->CreateObject("Locations").AddComponent<greyfen::CurrentLocationManager>().CurrentLocation = sector;
    MakeManager();
    // The track starts in this frame with no PlayMusic call from the test, and it loops.
    Frame();
    ASSERT_NE(SoundManager::current.Get(), nullptr);
    EXPECT_EQ(SoundManager::current->Owner().Name(), "Music: Night");
    EXPECT_TRUE(SoundManager::current->loop);
}

TEST_F(SoundManagerTest, TheNewestManagerServesAndNoneMeansSilence) {
    SoundManager::PlaySound("Coins");  // no manager: nothing, and no fault
    SoundManager& first = MakeManager("First");
    SoundManager& second = MakeManager("Second");
    // Instance follows the manager made last, although the first one still exists.
    EXPECT_EQ(SoundManager::Instance(), &second);
    SoundManager::PlaySound("Coins");
    EXPECT_EQ(Playing(first, "Sound: ").size(), 0u);
    // The sound hangs under the second manager alone, so one call does not play once for each
    // manager.
    EXPECT_EQ(second.Owner().ChildCount(), 1u);
    EXPECT_EQ(SoundManager::GetSoundClip("Coins") != nullptr, true);
}

TEST_F(SoundManagerTest, EveryManagerSharesOneListingOfTheSoundsUntilTheStoreForgetsItsAssets) {
    MakeManager("First");
    // The first manager has already caused the folder to be listed, so this file comes too late
    // for the shared listing.
    sounds_.content.Write("sounds/game/Late.wav", testing_support::SilentWav(0.25));
    MakeManager("Second");
    EXPECT_EQ(SoundManager::GetSoundClip("Late"), nullptr);  // listed once, before the file came
    (void)TakeWarnings();
    // Clearing the store drops the listing along with the assets, and the next manager lists the
    // folder afresh and finds Late.
    sounds_.store.Clear();
    MakeManager("Third");
    EXPECT_NE(SoundManager::GetSoundClip("Late"), nullptr);
    // Another music folder is a listing of its own.
    EXPECT_FALSE(greyfen::PackedSounds::Of(sounds_.store, "game")->Find("Coins").has_value());
    // The default listing still holds Coins after the lookup with another music folder, so the two
    // do not overwrite each other.
    EXPECT_TRUE(greyfen::PackedSounds::Of(sounds_.store)->Find("Coins").has_value());
}

}  // namespace
