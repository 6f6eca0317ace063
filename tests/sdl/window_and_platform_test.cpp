/*
 * Runs the SDL window backend and audio device on SDL's dummy drivers, so the real code paths work
 * with no display or sound card. Input tests push raw SDL events into SDL's process-wide queue and
 * check the BackendEvent list that PollEvents makes of them. Drawing tests present a DrawList and
 * read the pixels back, in one case against an offscreen backend given the same list. Audio tests
 * turn samples and files into the mix format, then play clips on a device. The driver is chosen by
 * an environment variable, so it is set before a backend or device is created and removed after
 * that object is gone.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/audio/audio_clip.h"
#include "platform/audio/late_audio_device.h"
#include "platform/input/input.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sound_decoding.h"
#include "platform/sdl/window_backend.h"

// SDL's event loop opens the desktop's message bus when there is one, and libdbus keeps a
// buffer for the life of the process; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by its unmangled name, hence the C linkage, and ignores
    // leaks whose stack matches a pattern in the returned text.
    return "leak:libdbus-1.so\n";
}

namespace engine::sdl {
namespace {

// SDL's dummy video driver gives a real window backend with no display; asked for by name,
// the backend accepts it.
class DummyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the variable when its video part starts, so it has to be set before the
        // backend is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        backend = CreateWindowBackend(WindowOptions{}, error);
        // A fatal failure here makes gtest skip the test body, so the tests can use backend
        // without checking it for null.
        ASSERT_TRUE(backend) << error;
        window = static_cast<WindowBackend*>(backend.get());
        // A flush drops only what is already queued, so waiting window events are pumped in first.
        // One left over would upset the exact event counts the tests expect.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
    }
    void TearDown() override {
        backend.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::vector<BackendEvent> Poll() {
        std::vector<BackendEvent> out;
        backend->PollEvents(out);
        return out;
    }
    // Takes the event by value because SDL_PushEvent wants a non-const pointer, which a temporary
    // could not give. SDL copies the event into its queue, so a caller may change its own and push
    // it again.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }

    std::unique_ptr<SdlBackend> backend;
    // The same object as backend, not owned; it dangles once backend is reset.
    WindowBackend* window = nullptr;
};

using Kind = BackendEvent::Kind;

TEST(LandscapeWindow, TheGameSitsLetterboxedAndPointersLandInsideIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    std::string error;
    auto backend = CreateWindowBackend(options, error);
    ASSERT_TRUE(backend) << error;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(backend->screenWidth(), 405);  // 9:16 in the window's height
    EXPECT_EQ(backend->screenHeight(), 720);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The left bar is (1280 - 405) / 2 = 437.5 points wide, so window x 447 lands near game x 10.
    // Window y counts down from the top and game y up from the bottom: 10 becomes 720 - 10 = 710.
    e.button.x = 437 + 10;  // just inside the game's left edge, near the top
    e.button.y = 10;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 5;  // on the left bar: the game's nearest edge
    SDL_PushEvent(&e);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_PushEvent(&pad);
    std::vector<BackendEvent> events;
    backend->PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(events[0].x, 10, 1);
    EXPECT_NEAR(events[0].y, 710, 1);
    // Window x 5 would be about -432 in the game. It is held to the edge, not dropped, so a press
    // begun inside the game still gets its release.
    EXPECT_NEAR(events[1].x, 0, 1);
    EXPECT_EQ(events[2].kind, Kind::KeyDown);
    EXPECT_EQ(events[2].key, keys::kGamepadA);
    backend.reset();
    unsetenv("SDL_VIDEODRIVER");
}

// A list with what each drawing path does: a fill, a picture copied whole and one cut by
// the game's edge, text, a clip and untextured triangles running past the screen.
DrawList EveryKindOfDraw(int width, int height) {
    DrawList list;
    list.width = width;
    list.height = height;
    list.background = *Color::FromHex("#4a4f5c");
    auto quad = [&](Rect r, Color c, std::string image = {}) {
        const Vec2 corners[4] = {
            {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        list.AddQuad(corners, c, std::move(image));
    };
    quad({20, 20, 120, 60}, Color::red());
    quad({60, 200, 80, 40}, Color::white(), "UI/halves");
    quad({-30, 300, 80, 40}, Color::white(), "UI/halves");  // half past the left edge
    DrawItem& clip = list.items.emplace_back();
    // Only the 100 x 100 square inside this clip shows of the 300 x 300 quad that follows.
    clip.kind = DrawItem::Kind::ClipPush;
    clip.rect = {100, 400, 100, 100};
    quad({50, 350, 300, 300}, *Color::FromHex("#3ccf6e"));
    // The clip covers y 400 to 500, so without this pop the text at y 550 and the wedge below it
    // would be cut away.
    list.items.emplace_back().kind = DrawItem::Kind::ClipPop;
    DrawItem& text = list.items.emplace_back();
    text.kind = DrawItem::Kind::Text;
    text.rect = {0, 550, static_cast<float>(width), 80};
    text.text = "Lumen 123";
    text.fontSize = 40;
    text.outline = *Color::FromHex("#1b2340");
    // One triangle from x -50 to 50 past the width, so it crosses both side edges of the game.
    DrawItem& wedge = list.items.emplace_back();
    wedge.color = *Color::FromHex("#ffc83d");
    for (Vec2 at : {Vec2{-50, 650}, Vec2{static_cast<float>(width) + 50, 680}, Vec2{200, 720}})
        wedge.vertices.push_back({at, wedge.color, {0, 0}});
    wedge.indices = {0, 1, 2};
    return list;
}

TEST(LandscapeWindow, DrawsTheGameBetweenItsBarsPixelForPixelAsOffscreen) {
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's real name over the X's in this string, so it must be a writable
    // buffer, and folder holds the final path afterwards.
    std::string folder = (fs::temp_directory_path() / "lumen-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    fs::create_directories(fs::path(folder) / "UI");
    // The stream is a temporary, closed at the end of this statement, so the picture is complete
    // on disk before a backend reads it.
    std::ofstream(fs::path(folder) / "UI" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
        << R"(<rect width="20" height="20" fill="#0000ff"/>)"
        << R"(<rect x="20" width="20" height="20" fill="#ffff00"/></svg>)";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.assetsRoot = folder;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    std::string error;
    auto window = CreateWindowBackend(options, error);
    ASSERT_TRUE(window) << error;
    // The size of the game's area, 405 x 720 here, not of the window. The offscreen backend gets
    // the same size, so both draw an identical list.
    const int w = window->screenWidth(), h = window->screenHeight();
    window->Present(Frame::OfScreen(EveryKindOfDraw(w, h)));
    const Pixels shown = window->ReadPixels();

    OffscreenOptions alone;
    alone.width = w;
    alone.height = h;
    alone.assetsRoot = folder;
    auto offscreen = CreateOffscreenBackend(alone, error);
    ASSERT_TRUE(offscreen) << error;
    offscreen->Present(Frame::OfScreen(EveryKindOfDraw(w, h)));
    const Pixels game = offscreen->ReadPixels();

    ASSERT_EQ(shown.width, 1280);
    ASSERT_EQ(game.width, w);
    // The window's pixels include the bars, so game column 0 is at window column (1280 - 405) / 2
    // = 437.
    const int left = (1280 - w) / 2;
    // What the player sees: the colours (a window keeps no alpha of its own).
    const auto rgb = [](Pixels::Rgba p) { return std::tuple{p.r, p.g, p.b}; };
    // Counted over all 405 x 720 = 291,600 pixels and checked once, so a mismatch gives one number
    // and not a failure for each pixel.
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) differing += rgb(shown.At(left + x, y)) != rgb(game.At(x, y));
    }
    EXPECT_EQ(differing, 0);
    // The bars keep their colour beside what ran past the game's edges.
    const Pixels::Rgba bars{0x1b, 0x23, 0x40, 255};
    // Rows 320 and 660 are where the cut picture and the wedge run past the game's left edge, so
    // paint spilling onto the bar would show at column left - 1.
    for (int y : {0, 320, 660, 719}) {
        EXPECT_EQ(shown.At(left - 1, y), bars) << y;
        EXPECT_EQ(shown.At(left + w, y), bars) << y;
        EXPECT_EQ(shown.At(0, y), bars) << y;
    }
    // The picture spans x -30 to 50 with its yellow half from 10 on, so x 45 is yellow.
    EXPECT_EQ(game.At(45, 320), (Pixels::Rgba{0xff, 0xff, 0x00, 255}));  // the cut picture
    // Both backends go before the folder they take their pictures from is removed.
    offscreen.reset();
    window.reset();
    unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(folder);
}

TEST_F(DummyWindow, MouseBecomesPointersWithYUpAndTouchMouseEchoesAreDropped) {
    const int h = backend->screenHeight();
    ASSERT_GT(h, 0);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 10;  // near the top of the window
    Push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's echo of a finger
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    // The event is reused, so the touch mark has to be cleared or this release would be dropped as
    // an echo too.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;
    Push(e);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the fractional field is set and the whole-step y stays 0, so the 2 expected below can
    // come only from preciseY.
    wheel.wheel.preciseY = 2;
    Push(wheel);

    const auto events = Poll();
    // Four events went in; the touch echo is the one missing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_NEAR(events[0].x, 100, 1);  // the dummy display has one pixel a point
    EXPECT_NEAR(events[0].y, h - 10, 2);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(events[2].wheelY, 2);
}

TEST_F(DummyWindow, FingersGetPointerIdsThatSkipTheMouseButtons) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // SDL gives finger positions as fractions of the window, counted from the top left, so y 0.25
    // comes out at 0.75 of the height from the bottom.
    Push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    Push(finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    Push(finger(SDL_FINGERMOTION, 78, 0.2f, 0.9f));
    Push(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    // Finger 78 is still down and keeps id 3 while 77 has given up id 0, so the newcomer gets 0
    // and not a higher id.
    Push(finger(SDL_FINGERDOWN, 79, 0.3f, 0.3f));  // takes the freed first place
    const auto events = Poll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_NEAR(events[0].x, backend->screenWidth() * 0.5f, 0.01);
    EXPECT_NEAR(events[0].y, backend->screenHeight() * 0.75f, 0.01);
    // The second finger skips to 3: id 1 already stands for the right mouse button.
    EXPECT_EQ(events[1].pointerId, 3);
    EXPECT_EQ(events[2].kind, Kind::PointerMove);
    EXPECT_EQ(events[2].pointerId, 3);
    EXPECT_EQ(events[3].kind, Kind::PointerUp);
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_EQ(events[4].pointerId, 0);
}

TEST_F(DummyWindow, KeysFocusAndQuitAndScriptedEventsAfterThePlatformsOwn) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    Push(key);
    key.key.repeat = 1;  // held keys repeat; the state already says held
    Push(key);
    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(win);
    win.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(win);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    BackendEvent scripted{Kind::PointerDown};
    scripted.x = 5;
    // Injected events bypass SDL's queue and are handed out after it, even behind a Quit.
    backend->Inject(scripted);

    const auto events = Poll();
    // Six events went in, five come out: the key repeat is dropped.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, SDLK_LEFT);
    EXPECT_EQ(events[1].kind, Kind::Pause);
    EXPECT_EQ(events[2].kind, Kind::Resume);
    EXPECT_EQ(events[3].kind, Kind::Quit);
    EXPECT_EQ(events[4].kind, Kind::PointerDown);
    EXPECT_EQ(events[4].x, 5);
}

TEST_F(DummyWindow, DrawsTheDrawListAndSavesWhatItShows) {
    DrawList frame;
    frame.width = backend->screenWidth();
    frame.height = backend->screenHeight();
    const Vec2 corners[4] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    frame.AddQuad(corners, Color::red());
    backend->Present(Frame::OfScreen(frame));
    const Pixels p = backend->ReadPixels();
    ASSERT_EQ(p.width, backend->screenWidth());
    EXPECT_EQ(p.At(25, 25), (Pixels::Rgba{255, 0, 0, 255}));
    // Outside the 50 x 50 quad only the list's default background shows, which has no red.
    EXPECT_EQ(p.At(100, 100).r, 0);
}

TEST(SdlApplication, ReadsTheDesktopFactsAndTakesTheDataDirGiven) {
    Application app;
    FillApplication(app, std::string("/tmp/lumen-data-given"));
#if defined(__linux__)
    EXPECT_EQ(app.platform, RuntimePlatform::LinuxPlayer);
#endif
    EXPECT_FALSE(app.isEditor);
    EXPECT_EQ(app.persistentDataPath, "/tmp/lumen-data-given");
    // Checked first, since the refusal below could otherwise just mean that no opener is set.
    ASSERT_NE(app.urlOpener, nullptr);
    // A bad address is refused before it reaches the system.
    EXPECT_FALSE(app.OpenURL("not a url"));
}

TEST(SdlAudio, SynthesisedSamplesBecomeTheMixFormat) {
    std::string error;
    // Full scale is 32767 both ways, so -1 becomes -32767. Not-a-number needs its own case because
    // converting it to an integer is undefined in C++.
    auto clip = AudioClip::Create("beep", {0.0f, 1.0f, -1.0f, 2.0f, NAN}, 1, kMixRate);
    auto sound = SoundOfSamples(*clip, error);
    ASSERT_TRUE(sound) << error;
    // At the mix rate and mono: sample for sample, clipped not wrapped, not-a-number silent.
    EXPECT_EQ(*sound, (MixedSound{0, 32767, -32767, 32767, 0}));

    // Stereo at twice the rate: half the frames, one channel.
    std::vector<float> stereo(2 * 4410, 0.5f);
    // 4410 stereo frames at twice the mix rate come to 2205 mono samples; the tolerance of 8
    // leaves room for the resampler's ends.
    auto twice = SoundOfSamples(*AudioClip::Create("wide", stereo, 2, 2 * kMixRate), error);
    ASSERT_TRUE(twice) << error;
    EXPECT_NEAR(static_cast<double>(twice->size()), 4410 / 2.0, 8);
    // Taken from the middle, away from the resampler's edges. Two channels at 0.5 must average to
    // 0.5, about 16384; a sum would reach full scale.
    EXPECT_NEAR((*twice)[twice->size() / 2], 16384, 200);
}

TEST(SdlAudio, ReadsWavAndOggFilesAndNamesWhatItCannotRead) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lumen-sound-test";
    std::filesystem::create_directories(dir);
    std::string error;
    auto tick = AudioClip::Load("Sound/Tick");
    ASSERT_TRUE(tick);
    auto wav = DecodeSoundFile(tick->file, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_NEAR(static_cast<double>(wav->size()), tick->length() * kMixRate, 4);

    // A tenth of a second of a 441 Hz tone at half amplitude, 22.05 kHz mono.
    auto ogg = DecodeSoundFile("tests/sdl/sounds/tone.ogg", error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->size(), 2205u);
    // Vorbis is lossy, so the peak is compared with a wide margin and not sample by sample.
    EXPECT_NEAR(*std::max_element(ogg->begin(), ogg->end()), 16384, 1500);

    const auto junk = dir / "junk.wav";
    std::ofstream(junk) << "not a sound at all";
    // Cleared before each failing call, so a message found afterwards was written by that call.
    error.clear();
    EXPECT_FALSE(DecodeSoundFile(junk.string(), error));
    EXPECT_FALSE(error.empty());
    const auto badOgg = dir / "bad.ogg";
    // Starts with the four bytes that open a real Ogg page, so a look at the signature alone would
    // not reject it.
    std::ofstream(badOgg) << "OggS and then nothing";
    error.clear();
    EXPECT_FALSE(DecodeSoundFile(badOgg.string(), error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(DecodeSoundFile((dir / "missing.wav").string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST(SdlAudio, PlaysStopsAndRunsOutOfChannelsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner scope destroys the device before the driver variable is removed.
        SdlAudioDevice device;
        ASSERT_TRUE(device.ok()) << device.error();
        auto tone = AudioClip::Create("tone", std::vector<float>(44100, 0.25f), 1, 44100);
        // Looped, so the voice cannot run out by itself between the calls that check it.
        const int voice = device.Play(tone, 0.5f, true);
        ASSERT_NE(voice, 0);
        EXPECT_TRUE(device.IsPlaying(voice));
        device.Stop(voice);
        EXPECT_FALSE(device.IsPlaying(voice));

        std::vector<int> voices;
        // The voice stopped above has freed its channel, so all 32 are open: the first 32 plays
        // get a voice and the last 8 get 0.
        for (int i = 0; i < 40; ++i) voices.push_back(device.Play(tone, 1, true));
        const auto zeros = std::count(voices.begin(), voices.end(), 0);
        EXPECT_EQ(zeros, 40 - 32);  // every channel busy: "cannot play", not a stolen voice
        EXPECT_TRUE(device.IsPlaying(voices.front()));
        EXPECT_EQ(device.Play(nullptr, 1, false), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
}

// The game's sounds are 22.05 kHz mono; decoded, they take what their samples take in the
// file, not twice or four times that in another rate or channel count.
TEST(SdlAudio, AGameSoundDecodesToTheSizeOfItsSamples) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.ok()) << device.error();
        auto tick = AudioClip::Load("Sound/Tick");
        ASSERT_TRUE(tick);
        ASSERT_GT(tick->length(), 0);
        ASSERT_NE(device.Play(tick, 1, false), 0);
        // Two bytes a sample: a sound of 0.1 s would be 2205 samples and 4410 bytes.
        const double samples = tick->length() * 22050.0;
        EXPECT_NEAR(static_cast<double>(device.decodedBytes()), samples * 2, 8);
        device.Play(tick, 1, false);  // the second play decodes nothing more
        EXPECT_NEAR(static_cast<double>(device.decodedBytes()), samples * 2, 8);
    }
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, OpenedOnAWorkerPlaysTheMusicStartedMeanwhile) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::unique_ptr<AudioDevice> device = OpenSdlAudioInBackground();
        // A borrowed view of the object that device owns; the cast also proves which type the call
        // returned.
        auto* late = dynamic_cast<LateAudioDevice*>(device.get());
        ASSERT_NE(late, nullptr);
        auto music = AudioClip::Create("music", std::vector<float>(4410, 0.25f), 1, 44100);
        // The clip lasts only 4410 / 44100 = 0.1 s, so it is looped to be still playing when the
        // device opens. The voice number given out now must stay valid after that.
        const int voice = late->Play(music, 0.5f, true);
        ASSERT_NE(voice, 0);
        // Bounded to 1000 waits of 5 ms, about five seconds, so a device that never opens fails
        // the test instead of hanging it.
        for (int frame = 0; frame < 1000 && late->opening(); ++frame) {
            late->Advance(1.0f / 60);
            SDL_Delay(5);
        }
        ASSERT_FALSE(late->opening());
        // Opening can end without a device, so its presence is checked separately.
        ASSERT_NE(late->device(), nullptr);
        EXPECT_TRUE(late->IsPlaying(voice));  // on the mixer now, looping
        late->Stop(voice);
        EXPECT_FALSE(late->IsPlaying(voice));
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::sdl
