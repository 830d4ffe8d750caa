/*
 * Drives the audio and vibration classes through worlds stepped in fixed frames, and checks the
 * result both through their own getters and through SDL_mixer's global functions. The
 * parameterised tests run on SDL's dummy driver and again without a mixer, since a game must see
 * the same behaviour from both. The others deal with decoding, volumes, pausing, voice handles,
 * the limiter and controller rumble. The clip cache, log capture, content root and mixer are
 * shared by the process, so a test that changes them restores them or uses a path of its own. The
 * tests need the beep, hum and tone clips under Audios/Test, with the lengths given in
 * ClipsLoadByPathWithTheirLength.
 */
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Vibration.h"
#include "engine/World.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float FRAME = 1.0f / 60;

// Advances in whole frames, so the time passed can exceed seconds by about one frame. The loop
// does not wait for real time, while a mixer plays on SDL's own audio thread; a test that needs a
// voice to end through stepping therefore uses the output without a mixer.
void StepSeconds(World& world, float seconds) {
    for (float t = 0; t < seconds; t += FRAME)
        world.Step(FRAME);
}

// GoogleTest puts this into the test's name, where only letters, digits and underscores are
// allowed.
std::string OutputName(const ::testing::TestParamInfo<AudioSystem::Output>& info) {
    return info.param == AudioSystem::Output::Silent ? "SilentDriver" : "NoMixer";
}

// Each test gets a world with its own audio system; Silent mixes on SDL's dummy driver,
// None keeps only the bookkeeping. The behaviour seen by the game must be the same.
class AudioTest : public ::testing::TestWithParam<AudioSystem::Output> {
protected:
    World world;
    // Points into the system owned by world, so it is valid for as long as the world is.
    AudioSystem* audio = nullptr;
    // A member and not a local, so that it still exists when TearDown lifts the capture that
    // points to it.
    std::string log;

    void SetUp() override {
        world.NewScene("T");
        audio = world.AddSystem(std::make_unique<AudioSystem>(GetParam()));
    }
    // Also runs when an ASSERT ends the test early, which a reset at the end of the test body
    // would not.
    void TearDown() override { Log::SetCapture(nullptr); }

    AudioSource* MakeSource(const char* name = "Audio") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_P(AudioTest, OutputIsWhatWasAskedFor) {
    // The dummy driver is part of every SDL build; if it did not open, Silent would quietly
    // have become None and half of these tests would test nothing new.
    EXPECT_EQ(audio->GetOutput(), GetParam());
}

TEST_P(AudioTest, ManyOneShotsInOneFrameAllStart) {
    AudioClip* tone = AudioClip::Load("Audios/Test/tone");
    ASSERT_NE(tone, nullptr);
    AudioSource* source = MakeSource();
    constexpr int SHOTS = 100; // more than the channels the mixer starts with
    for (int i = 0; i < SHOTS; ++i)
        source->PlayOneShot(tone);
    EXPECT_EQ(source->PlayingOneShots(), SHOTS);
    EXPECT_GE(audio->PlayingCount(), SHOTS);
    EXPECT_GE(audio->ChannelCount(), SHOTS);
    // Limited to the output without a mixer, where stepping the world is what uses up a voice's
    // time. The extra 0.1 seconds covers the rounding to whole frames.
    if (GetParam() == AudioSystem::Output::None) {
        // Without a mixer the voices still end after the clip's length.
        StepSeconds(world, tone->Length() + 0.1f);
        EXPECT_EQ(source->PlayingOneShots(), 0);
    }
}

// A looping clip goes to the single music stream, so MusicClip tells which one holds it. The steps
// follow the stream from hum to tone on one source, then to a second source, and at last to empty.
TEST_P(AudioTest, LoopingClipIsReplacedAndStopped) {
    AudioSource* source = MakeSource();
    source->Loop = true;
    source->Clip = AssetRef<AudioClip>("Audios/Test/hum");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_NE(audio->MusicClip(), nullptr);
    EXPECT_EQ(audio->MusicClip()->Name(), "Audios/Test/hum");

    // A loop keeps going past its length.
    StepSeconds(world, 1.5f);
    EXPECT_TRUE(source->IsPlaying());

    source->Clip = AssetRef<AudioClip>("Audios/Test/tone");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->MusicClip()->Name(), "Audios/Test/tone");

    // One music stream: another source's loop takes it over.
    AudioSource* other = MakeSource("Other");
    other->Loop = true;
    other->Clip = AssetRef<AudioClip>("Audios/Test/hum");
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    // Nobody stopped this source; it lost the stream when the other one began, and has to report
    // that by itself.
    EXPECT_FALSE(source->IsPlaying());

    other->Stop();
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_EQ(audio->MusicClip(), nullptr);
}

// Stop ends the main clip only, and the one-shot started on the same source goes on. Disabling the
// object, in the next test, ends both.
TEST_P(AudioTest, MainClipPlayedOnceEndsAndStopLeavesOneShots) {
    AudioSource* source = MakeSource();
    source->Clip = AssetRef<AudioClip>("Audios/Test/beep");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio->MusicClip(), nullptr); // played once: a channel, not the stream
    source->PlayOneShot(AudioClip::Load("Audios/Test/tone"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 1);
}

TEST_P(AudioTest, DisablingTheObjectStopsItsSounds) {
    AudioSource* source = MakeSource();
    source->Loop = true;
    source->Clip = AssetRef<AudioClip>("Audios/Test/hum");
    source->Play();
    source->PlayOneShot(AudioClip::Load("Audios/Test/tone"));
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlayingOneShots(), 0);
    // The total over the whole system is checked as well, so that no voice goes on without its
    // source knowing of it.
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_P(AudioTest, MissingClipIsSilentAndLogged) {
    // The clip cache lives for the process: each run of this test asks for a path of its own.
    const std::string path =
        "Audios/Test/no_such_clip_" + std::string(GetParam() == AudioSystem::Output::None ? "a" : "b");
    // Has to be set before the clip is first asked for, because the message is written only once
    // for a path.
    Log::SetCapture(&log);
    AudioSource* source = MakeSource();
    source->Clip = AssetRef<AudioClip>(path);
    source->Loop = true;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(AudioClip::Load(path));
    // A null clip has to be ignored too, without counting as a playing one-shot.
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->PlayingOneShots(), 0);
    world.Step(FRAME);

    // Must hold for the next check to mean anything: that one compares the first and the last
    // place of the path, which would also be equal if the log did not contain it at all.
    EXPECT_NE(log.find(path), std::string::npos) << log;
    // Asked for again and again (an AssetRef retries each frame): logged once.
    EXPECT_EQ(log.find(path), log.rfind(path)) << log;
}

// Also applies to the TEST_P further down, as GoogleTest expands the suite at start-up and not at
// this point.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioTest,
                         ::testing::Values(AudioSystem::Output::Silent, AudioSystem::Output::None),
                         OutputName);

// The test adds no audio system, yet one is found afterwards with the output None. The one-shot is
// thus counted without opening a mixer.
TEST(AudioSourceTest, WithoutAudioSystemASourceStillWorks) {
    World world;
    world.NewScene("T");
    AudioSource* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Load("Audios/Test/beep"));
    EXPECT_EQ(source->PlayingOneShots(), 1);
    ASSERT_NE(world.GetSystem<AudioSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<AudioSystem>()->GetOutput(), AudioSystem::Output::None);
}

// The stereo clip guards the length: hum has two channels and still lasts one second, so counting
// samples where frames are meant would give two.
TEST(AudioClipTest, ClipsLoadByPathWithTheirLength) {
    struct Case {
        const char* Path;
        AudioClip::Format Format;
        float Length;
        int Frequency;
        int Channels;
    } cases[] = {
        {"Audios/Test/beep", AudioClip::Format::WAV, 0.25f, 22050, 1},
        {"Audios/Test/hum", AudioClip::Format::WAV, 1.0f, 11025, 2},
        {"Audios/Test/tone", AudioClip::Format::OGG, 1.0f, 22050, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        AudioClip* clip = AudioClip::Load(c.Path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.Path);
        EXPECT_EQ(clip->GetFormat(), c.Format);
        EXPECT_NEAR(clip->Length(), c.Length, 0.01f);
        EXPECT_EQ(clip->Frequency(), c.Frequency);
        EXPECT_EQ(clip->Channels(), c.Channels);
        EXPECT_EQ(AudioClip::Load(c.Path), clip); // cached
        AssetRef<AudioClip> ref(c.Path);
        EXPECT_EQ(ref.Get(), clip);
    }
}

TEST(AudioClipTest, UnreadableBytesAreRefused) {
    // The explicit counts keep the zero bytes, at which a plain literal would end: here 4 + 4 + 4
    // = 12. The broken format chunk further down announces 16 bytes and supplies two, and the Ogg
    // case has a page start followed by nothing but zeros.
    std::string riffHeader = std::string("RIFF\x24\x00\x00\x00WAVE", 12);
    struct Case {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound"},
        {"WAV header only", riffHeader},
        {"WAV with a broken format chunk", riffHeader + std::string("fmt \x10\x00\x00\x00\x01\x00", 10)},
        {"Ogg page without Vorbis", std::string("OggS\0\x02", 6) + std::string(40, '\0')},
        {"Ogg truncated", "OggS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes("bad", c.Bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, UnreadableFileIsLoggedWithItsPathAndPlaysNothing) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("skyvane-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Audios");
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before Load opens it.
    std::ofstream(dir / "Audios" / "broken.wav", std::ios::binary) << "RIFF....WAVEjunkjunkjunk";
    fs::path oldRoot = Content::Root();
    Content::SetRoot(dir);
    std::string log;
    Log::SetCapture(&log);
    AudioClip* clip = AudioClip::Load("Audios/broken");
    {
        // The block ends the world, and its audio system with it, before the capture is lifted and
        // the directory removed.
        World world;
        world.NewScene("T");
        world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
        AudioSource* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
        source->PlayOneShot(clip);
        EXPECT_EQ(source->PlayingOneShots(), 0);
        world.Step(FRAME);
    }
    Log::SetCapture(nullptr);
    Content::SetRoot(oldRoot);
    fs::remove_all(dir);
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(log.find("Audios/broken"), std::string::npos) << log;
    // The asset path alone has no extension, so the log must also name the file that could not be
    // read.
    EXPECT_NE(log.find("broken.wav"), std::string::npos) << log;
}

TEST(AudioSystemTest, VolumeReachesPlayingSounds) {
    World world;
    world.NewScene("T");
    auto* audio = world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
    ASSERT_TRUE(audio->HasMixer());
    // Everything is mixed with the limiter's headroom: a volume of 1 is the mixer's FULL.
    const int FULL = static_cast<int>(MIX_MAX_VOLUME * AudioSystem::HEADROOM + 0.5f);
    AudioSource* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    source->Loop = true;
    source->Clip = AssetRef<AudioClip>("Audios/Test/hum");
    source->Play();
    source->SetVolume(0.5f);
    // Passing -1 only asks SDL_mixer for the current volume and does not change it.
    EXPECT_EQ(Mix_VolumeMusic(-1), FULL / 2);

    // A one-shot plays at source volume × its scale, and follows later volume changes.
    auto voice = audio->Play(AudioClip::Load("Audios/Test/tone"), 0.25f);
    ASSERT_TRUE(voice);
    EXPECT_EQ(Mix_Volume(voice.Channel, -1), FULL / 4);
    source->PlayOneShot(AudioClip::Load("Audios/Test/tone"), 0.5f);
    // The source does not tell which channel its shot got. The music is not on a channel, so the
    // one that plays and is not the voice started above must be the shot's.
    int channelOfShot = -1;
    for (int c = 0; c < audio->ChannelCount(); ++c)
        if (c != voice.Channel && Mix_Playing(c)) channelOfShot = c;
    // Fatal, because a channel of -1 would make Mix_Volume answer for all channels together
    // instead of for one.
    ASSERT_GE(channelOfShot, 0);
    EXPECT_EQ(Mix_Volume(channelOfShot, -1), FULL / 4); // 0.5 × 0.5
    source->SetVolume(1.0f);
    // The shot keeps its own scale when the source changes: 1.0 × 0.5 is half of FULL, where the
    // music goes up to all of it.
    EXPECT_EQ(Mix_Volume(channelOfShot, -1), FULL / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), FULL);
}

TEST(AudioSystemTest, MixerPausesWithTheWorld) {
    World world;
    world.NewScene("T");
    auto* audio = world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
    AudioSource* source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    source->PlayOneShot(AudioClip::Load("Audios/Test/tone"));
    world.SendApplicationPause(true);
    world.Step(FRAME);
    EXPECT_TRUE(audio->IsPaused());
    // With -1 this is the number of paused channels. It grows to 2 when another shot starts during
    // the pause, and must be 0 after resuming.
    EXPECT_EQ(Mix_Paused(-1), 1);
    source->PlayOneShot(AudioClip::Load("Audios/Test/tone")); // started while away: paused too
    EXPECT_EQ(Mix_Paused(-1), 2);
    world.SendApplicationPause(false);
    world.Step(FRAME);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // A pause suspends the voices without ending them, so both shots still count.
    EXPECT_EQ(source->PlayingOneShots(), 2);
}

TEST(AudioSystemTest, AVoiceGoesStaleWhenItsChannelIsReused) {
    World world;
    world.NewScene("T");
    auto* audio = world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::None));
    AudioClip* beep = AudioClip::Load("Audios/Test/beep");
    auto first = audio->Play(beep, 1.0f);
    ASSERT_TRUE(first);
    // Long enough for the beep, which lasts 0.25 seconds, to end and free its channel.
    StepSeconds(world, 0.3f);
    EXPECT_FALSE(audio->IsPlaying(first));
    // Fill every channel: one of them is the first voice's; the old handle must not see the new sound.
    std::vector<AudioSystem::Voice> voices;
    for (int i = 0; i < AudioSystem::INITIAL_CHANNELS; ++i)
        voices.push_back(audio->Play(beep, 1.0f));
    EXPECT_FALSE(audio->IsPlaying(first));
    audio->Stop(first); // stale: must not stop the new sound on that channel
    // If stopping the stale handle had hit the new sound, one voice would be missing here.
    EXPECT_EQ(audio->PlayingCount(), AudioSystem::INITIAL_CHANNELS);
}

// The mixer device is shared by the process, so a second system asking for it has to make do
// without and report None.
TEST(AudioSystemTest, OnlyOneSystemHoldsTheMixer) {
    auto first = std::make_unique<AudioSystem>(AudioSystem::Output::Silent);
    std::string log;
    Log::SetCapture(&log);
    auto second = std::make_unique<AudioSystem>(AudioSystem::Output::Silent);
    Log::SetCapture(nullptr);
    EXPECT_TRUE(first->HasMixer());
    EXPECT_EQ(second->GetOutput(), AudioSystem::Output::None);
    // A system that never got the mixer must not close it for the one that did.
    second.reset();
    EXPECT_TRUE(first->HasMixer());
    // Mix_QuerySpec returns how many times the device has been opened, so 0 would mean it is
    // closed.
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0); // still open
}

// With a cap of three, the fourth request ends the first copy and the fifth ends the second. Three
// tones and the uncapped beep then make four playing voices.
TEST_P(AudioTest, AVoiceCapPlaysEveryRequestInPlaceOfTheOldestCopy) {
    AudioClip* tone = AudioClip::Load("Audios/Test/tone");
    AudioClip* beep = AudioClip::Load("Audios/Test/beep");
    ASSERT_TRUE(tone && beep);
    audio->SetVoicesPerClip(3);
    std::vector<AudioSystem::Voice> tones;
    for (int i = 0; i < 5; ++i)
        tones.push_back(audio->Play(tone, 1.0f));
    const auto other = audio->Play(beep, 1.0f);
    for (const auto& v : tones)
        EXPECT_TRUE(v) << "every request starts";
    EXPECT_FALSE(audio->IsPlaying(tones[0]));
    EXPECT_FALSE(audio->IsPlaying(tones[1]));
    EXPECT_TRUE(audio->IsPlaying(tones[2]) && audio->IsPlaying(tones[3]) && audio->IsPlaying(tones[4]))
        << "the three newest copies sound";
    EXPECT_TRUE(audio->IsPlaying(other)) << "another clip is not counted";
    EXPECT_EQ(audio->PlayingCount(), 4);
}

TEST(AudioSystemTest, TheLimiterHoldsTheSumUnderItsCeilingAndLeavesQuietPassagesAlone) {
    // Stereo frames as the mixer hands them over: mixed at HEADROOM.
    const float h = AudioSystem::HEADROOM;
    std::vector<float> quiet(2 * 500), loud(2 * 500);
    // The samples of a stereo frame lie side by side, so i / 2 gives left and right the same
    // value: 1000 samples are 500 frames.
    for (size_t i = 0; i < quiet.size(); ++i) {
        const float wave = std::sin(0.05f * static_cast<float>(i / 2));
        quiet[i] = 0.5f * wave * h; // half scale once brought back up
        loud[i] = 1.7f * wave * h;  // four shots and an explosion at once
    }
    const std::vector<float> before = quiet;
    // Carried from one call of Limit to the next, so a block begins at the level where the one
    // before it ended.
    float gain = 1.0f;
    // The usual one-pole coefficient for a time constant of LIMIT_RELEASE seconds at 44100 frames
    // a second.
    const float release = 1.0f - std::exp(-1.0f / (AudioSystem::LIMIT_RELEASE * 44100.0f));
    AudioSystem::LimitResult r = AudioSystem::Limit(quiet.data(), 500, gain, release);
    EXPECT_EQ(r.Limited, 0u);
    for (size_t i = 0; i < quiet.size(); ++i)
        ASSERT_FLOAT_EQ(quiet[i], before[i] / h) << "untouched but for the headroom, at " << i;
    r = AudioSystem::Limit(loud.data(), 500, gain, release);
    // The sine runs through 500 × 0.05 = 25 radians, which is almost four periods, so the measured
    // peak must come close to 1.7.
    EXPECT_GT(r.PeakIn, 1.6f);
    EXPECT_LE(r.PeakOut, AudioSystem::LIMIT + 1e-6f);
    EXPECT_GT(r.Limited, 0u);
    EXPECT_GT(r.Over, 0u) << "the frames past full scale are counted";
    // Frames past full scale are only part of those limited, because the gain is also held down
    // around the peaks.
    EXPECT_LT(r.Over, r.Limited);
    EXPECT_LT(gain, 1.0f) << "the limiter is still holding the level down when the block ends";
}

TEST(AudioSystemTest, TheMusicLevelAndDuckScaleTheMusicOnly) {
    World world;
    world.NewScene("T");
    auto* audio = world.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Output::Silent));
    ASSERT_TRUE(audio->HasMixer());
    AudioClip* tone = AudioClip::Load("Audios/Test/tone");
    // The 7 is passed again to SetMusicVolume below, which changes the volume of this same music.
    ASSERT_TRUE(audio->PlayMusic(tone, 1.0f, 7));
    const int full = Mix_VolumeMusic(-1);
    audio->SetLevels(0.5f, 0.25f);
    EXPECT_NEAR(Mix_VolumeMusic(-1), full / 2, 1);
    EXPECT_NEAR(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4, 1);
    audio->SetMusicDuck(0.5f);
    EXPECT_NEAR(Mix_VolumeMusic(-1), full / 4, 1);
    audio->SetMusicVolume(7, 0.5f);
    // Volume, music level and duck multiply: 0.5 × 0.5 × 0.5 is an eighth. The master level of
    // 0.25 is not part of it, as SDL_mixer keeps that apart. The tolerance of 1 allows for
    // rounding to whole volume steps.
    EXPECT_NEAR(Mix_VolumeMusic(-1), full / 8, 1);
    audio->SetLevels(1.0f, 1.0f);
    audio->SetMusicDuck(1.0f);
    audio->SetMusicVolume(7, 1.0f);
    // Exact this time: scaling has to start from the stored factors, as repeated scaling of
    // rounded volumes would not lead back to full.
    EXPECT_EQ(Mix_VolumeMusic(-1), full);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// A controller made in SDL records what rumble reached it.
struct RumbleLog {
    int Calls = 0;
    Uint16 Low = 0, High = 0;
};

// SDL calls this with the userdata pointer set in the joystick's description. SDLCALL gives it the
// calling convention SDL expects, and returning 0 reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* log = static_cast<RumbleLog*>(userdata);
    // SDL sends a stop (0, 0) when the duration ends; keep the pulse itself.
    if (low == 0 && high == 0) return 0;
    ++log->Calls;
    log->Low = low;
    log->High = high;
    return 0;
}

// The result is the number of devices that took the pulse, as the 1 in the next test shows. No
// rumbling controller may therefore be attached when this runs. Shutdown must also work when
// nothing was ever opened.
TEST(VibrationTest, WithoutDevicesNothingHappens) {
    EXPECT_EQ(Vibration::Short(), 0);
    EXPECT_EQ(Vibration::HeavyPulse(), 0);
    Vibration::Shutdown();
}

TEST(VibrationTest, ARumblingControllerGetsThePulses) {
    // Has to be up before a virtual joystick can be attached. SDL counts these calls, so the quit
    // at the end gives back only this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    RumbleLog rumble;
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this field to learn which layout of the structure it is given, and refuses a
    // version it does not know.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // SDL keeps this pointer to a local variable, so the joystick must be detached before the test
    // returns.
    desc.userdata = &rumble;
    desc.Rumble = RecordRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    EXPECT_EQ(Vibration::Short(), 1);
    EXPECT_EQ(rumble.Calls, 1);
    EXPECT_EQ(Vibration::HeavyPulse(), 1);
    EXPECT_EQ(rumble.Calls, 2);
    EXPECT_EQ(rumble.Low, 0xFFFF); // the heavy pulse is at full strength
    EXPECT_EQ(rumble.High, 0xFFFF);

    // Comes before the detaching, so that Vibration is not left holding a controller that is gone.
    Vibration::Shutdown();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
