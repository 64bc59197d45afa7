/*
 * Runs AudioSystem, AudioSource and AudioListener through engine frames, with and without a sound
 * device, and expects the same timing, volumes and voice states either way. The fixture fills a
 * temporary content folder, binds a store to it and adds the audio system. The tests then start
 * voices and move time on with Advance and Frame. Many expected numbers rest on the clip lengths:
 * 0.5 seconds for ui/Press, 0.75 for Tone and 30 for Long.
 */
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using testing::HasSubstr;

/// A mono 16-bit WAV file of silence.
std::vector<std::uint8_t> Wav(int rate, double seconds) {
    // At a rate of 8000, half a second gives 4000 samples, and at two bytes each 8000 bytes of
    // data.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t data = samples * 2;
    std::vector<std::uint8_t> bytes;
    auto text = [&](const char* tag) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + data);
    text("WAVE");
    text("LIST");  // a chunk that readers must step over
    // The size counts 3 bytes, but RIFF chunks are padded to an even length, so four bytes follow.
    // A reader that skips only three would look for "fmt " one byte too early.
    u32(3);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    text("fmt ");
    u32(16);
    // Format 1 is plain PCM, and the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two bytes for each sample. The block size of 2 below
    // follows from the same sum.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    bytes.resize(bytes.size() + data, 0);
    return bytes;
}

// One way to run the suite. The name ends up in the names of the tests, so it may hold only
// characters that GoogleTest accepts there.
struct Mode {
    const char* name;
    bool openDevice;
};

/// Every test runs twice: on the sound device that the environment gives (a dummy one under the tests),
/// and with no device at all.
class AudioTest : public testing_support::EngineTest, public testing::WithParamInterface<Mode> {
protected:
    AudioTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("greyfen-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "sounds" / "ui");
        std::filesystem::copy_file(std::filesystem::path(GREYFEN_TEST_DATA_DIR) / "sounds" / "Tone.ogg",
                                   root_ / "sounds" / "Tone.ogg", std::filesystem::copy_options::overwrite_existing);
        Write("sounds/ui/Press.wav", Wav(8000, 0.5));
        Write("sounds/Long.wav", Wav(8000, 30));  // decoded for the device: over 5 MB
        // Starts with the mark of an Ogg page and then breaks off, so it looks like an Ogg file
        // but cannot be read.
        Write("sounds/Broken.ogg", {'O', 'g', 'g', 'S', 0, 0});
        store_ = std::make_unique<engine::AssetStore>(root_);
        engine::AudioClip::RegisterLoader(*store_);
        engine_.ProjectContext().Bind(*store_);
        audio = &engine_.AddSystem<AudioSystem>(engine_, engine::AudioOptions{.openDevice = GetParam().openDevice});
        Frame();  // the engine's first frame lasts no time
    }
    ~AudioTest() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read straight afterwards. The folder must already exist, because the stream does not
    // create it.
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(root_ / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The component is added before its clip is set. On an active object it is therefore enabled
    // without a clip, which matters to tests of playOnEnable.
    AudioSource& Source(engine::SceneObject& object, const char* clip) {
        auto& source = object.AddComponent<AudioSource>();
        source.clip = audio->Clip(clip);
        return source;
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::AssetStore> store_;
    AudioSystem* audio = nullptr;
};

TEST_P(AudioTest, DeviceOrNot) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!GetParam().openDevice) {
        // If a device is wanted but the driver is not the dummy one, nothing is checked, since the
        // machine may have no sound output.
        EXPECT_FALSE(audio->HasDevice());
    } else if (driver && std::strcmp(driver, "dummy") == 0) {
        EXPECT_TRUE(audio->HasDevice());
    }
}

TEST_P(AudioTest, ClipLengthComesFromTheFile) {
    // Clip names leave out the "sounds" folder and the file extension: "ui/Press" is
    // sounds/ui/Press.wav.
    EXPECT_NEAR(audio->Clip("Tone")->length, 0.75, 1e-3);
    EXPECT_NEAR(audio->Clip("ui/Press")->length, 0.5, 1e-6);
    EXPECT_EQ(audio->Clip("ui/Press")->name, "ui/Press");
    EXPECT_THROW(audio->Clip("tone"), engine::ContentError);  // names keep their case
    try {
        audio->Clip("Broken");
        ADD_FAILURE() << "a broken sound loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("sounds/Broken.ogg"));
    }
}

TEST_P(AudioTest, ALongOggFileGivesTheLengthOfTheWholeFile) {
    std::ifstream in(root_ / "sounds" / "Tone.ogg", std::ios::binary);
    const std::vector<std::uint8_t> tone{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the split at byte 512 below, where a shorter file would push the iterators past the
    // end.
    ASSERT_GT(tone.size(), 512u);
    // 0x5a is the letter Z, so the filler cannot contain the "OggS" mark that opens a page.
    const std::vector<std::uint8_t> filler(300 * 1024, 0x5a);  // no page starts in it
    auto joined = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
        std::vector<std::uint8_t> bytes;
        for (const auto& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    const std::vector<std::uint8_t> head(tone.begin(), tone.begin() + 512), rest(tone.begin() + 512, tone.end());
    // The filler stands either before the last pages or after them. A reader that looks only at a
    // short tail of the file finds a page in one case and none in the other, yet each must give
    // 0.75 seconds.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"short", tone},
        {"long, its last page at the end", joined({head, filler, rest})},
        {"long, its end without a page", joined({tone, filler})},
    };
    for (const auto& [name, bytes] : cases) {
        Write("sounds/Long.ogg", bytes);
        EXPECT_NEAR(engine::AudioClip::ReadLengthOf(root_ / "sounds" / "Long.ogg"), 0.75, 1e-3) << name;
        // Reading from the path and reading from the whole file in memory must agree exactly, not
        // just within the tolerance.
        EXPECT_DOUBLE_EQ(engine::AudioClip::ReadLengthOf(root_ / "sounds" / "Long.ogg"),
                         engine::AudioClip::ReadLength(bytes))
            << name;
    }
    // Only the four bytes of "OggS" are kept from the start, while the true last page is still
    // there. A good ending must not be enough to accept the file.
    Write("sounds/Long.ogg", joined({std::vector<std::uint8_t>(head.begin(), head.begin() + 4), filler, rest}));
    EXPECT_THROW(engine::AudioClip::ReadLengthOf(root_ / "sounds" / "Long.ogg"), engine::ContentError)
        << "a long Ogg file that is not Vorbis";
}

TEST_P(AudioTest, PlaysOnceOrLoopedAndIsTimedWithoutDrawing) {
    auto& object = scene_->CreateObject("Radio");
    const engine::Voice once = audio->Play(audio->Clip("ui/Press"));
    auto& looped = Source(object, "ui/Press");
    looped.loop = true;
    looped.Play();
    Advance(0.3);
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_NEAR(audio->Time(once), 0.3, 0.02);
    // 0.6 seconds have now passed. The single voice ended at 0.5, and the looped one is 0.1 into
    // its second round.
    Advance(0.3);
    EXPECT_FALSE(audio->IsPlaying(once));
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.1, 0.02);
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

TEST_P(AudioTest, CountsEveryStartByClipEvenWhenItEndedOrWasStopped) {
    auto& object = scene_->CreateObject("Steps");
    Source(object, "ui/Press").Play();
    // This voice is stopped before any frame runs and still counts, which makes two starts for
    // ui/Press together with the source above.
    audio->Stop(audio->Play(audio->Clip("ui/Press")));
    audio->PlayMusic(audio->Clip("Tone"));
    Advance(1);
    EXPECT_EQ(audio->Started(), (std::map<std::string, std::uint64_t, std::less<>>{{"Tone", 1}, {"ui/Press", 2}}));
}

TEST_P(AudioTest, SourceStopsWhenDisabledAndPlaysOnEnable) {
    auto& object = scene_->CreateObject("Alarm");
    // The object is switched off first so that playOnEnable and the clip are set before the
    // component is enabled.
    object.SetActive(false);
    auto& source = Source(object, "Tone");
    source.playOnEnable = true;
    source.loop = true;
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_P(AudioTest, SpatialSourcesFallOffLinearlyWithDistance) {
    auto& ear = scene_->CreateObject("Player");
    ear.AddComponent<engine::AudioListener>();
    ear.SetPosition({100, 50});
    struct Case {
        float distance;
        float expected;
    };
    // Full volume up to minDistance, silence from maxDistance on, and a straight line between
    // them. At 55 that is (100 - 55) / (100 - 10) = 0.5, which the source's own 0.8 turns into
    // 0.4.
    const Case cases[] = {{0, 1}, {10, 1}, {55, 0.5f}, {100, 0}, {150, 0}};
    for (const Case& c : cases) {
        auto& object = scene_->CreateObject("Shot");
        // Straight above the listener at (100, 50), so the offset in y is the whole distance.
        object.SetPosition({100, 50 + c.distance});
        auto& source = Source(object, "Tone");
        source.spatial = true;
        source.minDistance = 10;
        source.maxDistance = 100;
        source.volume = 0.8f;
        source.loop = true;
        source.Play();
        Frame();
        EXPECT_NEAR(source.EffectiveVolume(), 0.8f * c.expected, 1e-5f) << c.distance;
    }
    // A sound that is not spatial does not fall off.
    auto& far = scene_->CreateObject("Far");
    far.SetPosition({5000, 0});
    auto& flat = Source(far, "Tone");
    flat.loop = true;
    flat.Play();
    EXPECT_EQ(flat.EffectiveVolume(), 1.0f);
}

TEST_P(AudioTest, AMutedSourceIsSilentButTimedAndKeepsItsVolume) {
    auto& source = Source(scene_->CreateObject("Radio"), "Tone");
    source.volume = 0.6f;
    source.mute = true;
    source.loop = true;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
    source.mute = false;
    Frame();
    // Muting leaves the volume field alone, so 0.6 comes back without being set again.
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.6f);
}

TEST_P(AudioTest, GroupsHaveAVolumeAndAMute) {
    const engine::Voice sound = audio->Play(audio->Clip("Tone"), "sound", 0.5f, true);
    const engine::Voice voice = audio->Play(audio->Clip("Tone"), "Radio", 1, true);  // a group by name
    audio->SetGroupVolume("sound", 0.5f);
    // The voice's volume times that of its group: 0.5 * 0.5 = 0.25. The other voice, in group
    // "Radio", is not touched.
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(sound), 0.25f);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(voice), 1.0f);
    audio->SetGroupMuted("sound", true);
    EXPECT_EQ(audio->EffectiveVolume(sound), 0.0f);
    EXPECT_TRUE(audio->IsPlaying(sound));  // muted, still timed
    audio->SetGroupMuted("sound", false);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(sound), 0.25f);
    EXPECT_FLOAT_EQ(audio->GroupVolume("sound"), 0.5f);
}

TEST_P(AudioTest, MusicCrossFadesOneTrackAtATime) {
    const engine::Voice first = audio->PlayMusic(audio->Clip("Tone"));
    EXPECT_EQ(audio->CurrentMusic(), first);
    EXPECT_EQ(audio->EffectiveVolume(first), 1.0f);
    Advance(0.5);
    const engine::Voice second = audio->PlayMusic(audio->Clip("ui/Press"), 1);
    EXPECT_EQ(audio->CurrentMusic(), second);
    Advance(0.5);
    // Halfway through the one-second fade both tracks stand near 0.5. The first has run for a full
    // second by now, longer than the 0.75 of its clip, so this also needs music to loop.
    EXPECT_NEAR(audio->EffectiveVolume(first), 0.5f, 0.03f);
    EXPECT_NEAR(audio->EffectiveVolume(second), 0.5f, 0.03f);
    Advance(0.6);
    // 1.1 seconds after the change the fade is over and the old voice has been released.
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_EQ(audio->EffectiveVolume(second), 1.0f);
    audio->SetGroupVolume(AudioSystem::kMusicGroup, 0.4f);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(second), 0.4f);
    audio->StopMusic(0.5f);
    // There is no current music as soon as the stop is asked for, although the old voice may still
    // be fading out.
    EXPECT_FALSE(audio->CurrentMusic());
    Advance(0.6);
    EXPECT_FALSE(audio->IsPlaying(second));
}

TEST_P(AudioTest, ALongClipIsLetGoOnceNothingPlaysItAndAShortOneStaysDecoded) {
    audio->Play(audio->Clip("ui/Press"));
    audio->PlayMusic(audio->Clip("Long"));
    const std::size_t both = audio->DecodedBytes();
    // Without a device nothing is decoded, so there is no memory to follow in the rest of the
    // test.
    if (!audio->HasDevice()) {
        EXPECT_EQ(both, 0u);
        return;
    }
    Advance(1);  // the short one ended
    // The total has not moved: the short clip keeps its samples after its voice has ended.
    EXPECT_EQ(audio->DecodedBytes(), both);
    // Kept while another voice still plays it.
    const engine::Voice again = audio->Play(audio->Clip("Long"));
    audio->StopMusic();
    // No fade was asked for, so the music voice is gone at once, and only the voice started above
    // still holds the long clip.
    EXPECT_EQ(audio->DecodedBytes(), both);
    Advance(0.5);
    EXPECT_NEAR(audio->Time(again), 0.5, 0.05);
    audio->Stop(again);
    const std::size_t shortOnly = audio->DecodedBytes();
    EXPECT_GT(shortOnly, 0u);
    EXPECT_LT(shortOnly, 1024u * 1024);
    // The difference is the long clip alone, as the short one was counted in both totals.
    EXPECT_GT(both - shortOnly, 4u * 1024 * 1024);
    // Started again, it is decoded again and plays.
    const engine::Voice later = audio->PlayMusic(audio->Clip("Long"));
    EXPECT_EQ(audio->DecodedBytes(), both);
    Advance(0.5);
    EXPECT_TRUE(audio->IsPlaying(later));
}

// The last argument builds the suffix of each test name from the mode, giving for example
// Audio/AudioTest.DeviceOrNot/noDevice. The suffixes must differ from each other.
INSTANTIATE_TEST_SUITE_P(Audio, AudioTest, testing::Values(Mode{"device", true}, Mode{"noDevice", false}),
                         [](const testing::TestParamInfo<Mode>& param) { return param.param.name; });

}  // namespace
