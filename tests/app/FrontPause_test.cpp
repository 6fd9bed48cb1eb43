/*
 * Sends SDL events through a real window's pump and checks what FrontPause does to time, sound,
 * timers and the store. One window serves all cases, while each case builds its own engine, store
 * and audio around it and takes them down again. A case runs 30 frames, leaves the front, runs 120
 * more, comes back and runs 30 again. The manual clock makes those frames exact sixtieths of a
 * second, so the expected times can be worked out.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/FrontPause.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/TestClips.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TempDir.h"

namespace {
// The rest of the event is zero. The second argument matters only for SDL_WINDOWEVENT; the app
// events leave it at 0.
SDL_Event Event(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  return e;
}
}  // namespace

// Leaving the front through the window's pump stops game time and every sound and writes the store
// at once; coming back goes on where it was. Real time runs on meanwhile.
TEST(appFrontPause, AwayFromTheFrontTimeAndSoundHoldStillAndTheStoreIsWritten) {
  struct Case {
    const char* what;
    SDL_Event away, back;
  };
  const std::vector<Case> cases = {
      {"focus", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST), Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"minimise", Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED), Event(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED)},
      {"background", Event(SDL_APP_WILLENTERBACKGROUND), Event(SDL_APP_DIDENTERFOREGROUND)},
  };
  PlatformOptions po;
  po.offscreen = true;
  po.vsync = false;
  po.audio = false;
  PlatformParts platform = Platform::Open(po);
  ASSERT_TRUE(platform.window) << "no window on SDL's dummy video driver";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("front");
    ManualClock clock;
    Engine engine(clock, 1.f / 60.f);
    auto store = std::make_unique<PreferenceStore>(dir / "prefs.sqlite");
    PreferenceStore::SetCurrent(store.get());
    auto backend = std::make_unique<NullAudioBackend>();
    // The audio system takes over the backend in the next line, so this plain pointer is kept to
    // question it; it is good only while audio lives.
    NullAudioBackend* device = backend.get();
    AudioSystem audio(std::move(backend));
    audio.Install(engine);
    Window::Listener listener;
    listener.inFront = [](bool front) { FrontPause::Apply(front); };
    platform.window->SetListener(std::move(listener));
    platform.window->Install(engine);
    // Drops what opening the window or the case before left in the queue, so that the pushed
    // events alone decide the state.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    int music = device->Start(MakeTone("music", 1.f), 1, true, 1);
    int hit = device->Start(MakeTone("hit", 1.f), 1, false, 1);
    // A wait of game time (the game's countdowns) and one of real time (a download's retry).
    auto owner = std::make_shared<LifeFlag>();
    bool played = false, retried = false;
    // With half a second gone before the pause, the first wait (1 s of game time) can end only
    // after the return. The second (2 s of real time) ends during the pause, which lasts about 2 s
    // more.
    engine.scene().scheduler.Invoke(owner, "play", [&] { played = true; }, 1.0);
    engine.scene().scheduler.Invoke(owner, "retry", [&] { retried = true; }, 2.0, true);
    engine.RunFrames(30);
    store->SetInt("stage", 4);
    double realTime = Time::unscaledTimeAsDouble();

    // The frame that takes the event ends as it began; game time holds still from the next one.
    SDL_Event away = c.away;
    SDL_PushEvent(&away);
    engine.RunFrame();
    double gameTime = Time::timeAsDouble();
    // A second store opened on the same file sees only what has reached the disk, not what the
    // first one holds in memory.
    EXPECT_EQ(PreferenceStore(dir / "prefs.sqlite").GetInt("stage", 0), 4) << "written as the game left the front";
    engine.RunFrames(120);
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    // 121 frames: the one that took the event and the 120 after it.
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), realTime + 121 / 60.0, 1e-6);
    EXPECT_TRUE(device->Paused());
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_TRUE(device->IsPlaying(hit)) << "a paused sound does not run out";
    EXPECT_FALSE(played) << "game-time waits hold still";
    EXPECT_TRUE(retried) << "real-time waits run on";

    SDL_Event back = c.back;
    SDL_PushEvent(&back);
    engine.RunFrame();
    EXPECT_FALSE(device->Paused());
    EXPECT_FALSE(Time::paused());
    engine.RunFrames(30);
    // The frame that takes the return event adds no game time itself, so 30 frames count here, not
    // 31.
    EXPECT_NEAR(Time::timeAsDouble(), gameTime + 30 / 60.0, 1e-4);
    EXPECT_TRUE(played);
    EXPECT_FALSE(device->IsPlaying(hit)) << "the rest of it played after the return";
    EXPECT_TRUE(device->IsPlaying(music));

    // The window outlives this case's engine and store, so it is detached, and the current store
    // cleared, before they are destroyed.
    platform.window->Uninstall();
    PreferenceStore::SetCurrent(nullptr);
  }
}
