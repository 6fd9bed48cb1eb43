#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AssetLocator.h"
#include "app/BuildId.h"
#include "app/FrontPause.h"
#include "app/GameServices.h"
#include "app/JavaPlugin.h"
#include "app/LaunchTimer.h"
#include "app/OutputFile.h"
#include "app/ProcessExit.h"
#include "app/Autoplay.h"
#include "app/ObjectLocator.h"
#include "app/InstanceLock.h"
#include "app/SceneDump.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DatedClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextEntry.h"
#include "engine/io/DirectoryLock.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/sdk/VantorSDK.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiCanvas.h"
#include "scene/kit/SceneBuilder.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoScene.h"
#include "scene/popups/PopupArt.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/StartupCache.h"

namespace {
constexpr float HEADLESS_FRAME = 1.f / 60.f;
constexpr long HEADLESS_DEFAULT_FRAMES = 60;
constexpr std::chrono::microseconds WINDOW_MIN_FRAME{1000000 / 120};
constexpr std::chrono::milliseconds AWAY_FRAME{100};
}  // namespace

App::App(CommandLineOptions options, SettingsLoader::Environment env) : options_(std::move(options)) {
  // A player's window shows only what needs attention; test and script runs tell the whole story.
  bool quiet = !options_.headless && options_.script.empty();
  Log::SetConsoleLevel(options_.logLevel.value_or(quiet ? LogLevel::Warning : LogLevel::Info));
  assetsDir_ = AssetLocator::Find(AssetLocator::Candidates(AssetLocator::ExecutableDir()));
  std::string defaultUrl = assetsDir_.empty() ? "" : AssetLocator::FileUrl(assetsDir_ + "/PelmoraData");
  settings_ = SettingsLoader::Resolve(SettingsLoader::SettingsFilePath(env), env, options_, defaultUrl);
  if (options_.seed) {
    seed_ = *options_.seed;
  } else if (!options_.headless) {
    seed_ = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  if (options_.frames) frameLimit_ = *options_.frames;
  else if (options_.headless && options_.script.empty()) frameLimit_ = HEADLESS_DEFAULT_FRAMES;
}

App::~App() { Shutdown(); }

int App::Run() {
  int code = RunGame();
  Shutdown();
  return code;
}

void App::RunToProcessEnd() {
  int code = RunGame();
  CloseForProcessEnd();
  LaunchTimer::Mark("data closed");
  std::fflush(nullptr);
  ProcessExit::Now(code);
}

int App::RunGame() {
  if (!Start()) return 1;
  Loop();
  return Finish() ? 0 : 1;
}

bool App::Start() {
#if defined(__GLIBC__)
  // One heap for every thread: what the start-up workers and the GL driver's threads free is reused by
  // the frames instead of being held apart in a heap per thread, so a session's memory settles early.
  mallopt(M_ARENA_MAX, 1);
#endif
  // The art, the popups' icons and the sounds are drawn and synthesized on workers while the window,
  // the store and the sound device open; building the scene takes them when they are done.
  auto warm = [](auto build, const char* done) {
    return BackgroundJob([build, done] {
      try {
        build();
        LaunchTimer::Mark(done);
      } catch (...) {
        // building the scene asks again, and reports what goes wrong there
      }
    });
  };
  // The window's backend is loaded before the workers start, so that they overlap the window's opening
  // rather than the loading (a headless script's screenshots load it when they open it).
  if (!options_.headless || !options_.screenshot.empty()) Platform::Prepare();
  // A window run reads them from the cache its build wrote, when there is one; headless runs make them.
  std::string cacheDir = Files::CachePath(), buildId = ExecutableBuildId();
  if (!options_.headless && !cacheDir.empty() && !buildId.empty()) {
    cache_ = std::make_unique<StartupCache>(cacheDir, "pelmora " PELMORA_VERSION " " + buildId);
    cache_->Install();
  }
  StartupCache* cache = cache_.get();
  artWorkers_.push_back(warm([cache] { cache ? cache->WarmArt() : void(GameArt::Get()); }, "art ready"));
  artWorkers_.push_back(warm([cache] { cache ? cache->WarmSounds() : void(GameSounds::Get()); }, "sounds ready"));
  artWorkers_.push_back(warm([] { PopupArt::Get(); }, "popup art built"));
  Log::Info("pelmora " PELMORA_VERSION " starting (" + std::string(options_.headless ? "headless" : "window") +
            ", seed " + std::to_string(seed_) + ")");
  Log::Info("settings: " + settings_.Describe());
  if (assetsDir_.empty()) Log::Warning("assets: no packaged assets found beside the executable or installed");
  else Files::SetAssetsPath(assetsDir_);
  if (settings_.dataUrl.empty()) Log::Warning("settings: no data address; downloads will fail");

  Script script;
  if (!options_.script.empty() && !Script::Load(options_.script, script)) return false;

  if (!settings_.dataDir.empty()) Files::SetPersistentDataPath(settings_.dataDir);
  dataDir_ = Files::PersistentDataPath();  // creates it, or says once why it cannot
  if (!LockDataDir()) return false;

  bool scriptShoots = std::any_of(script.commands.begin(), script.commands.end(), [](const ScriptCommand& c) {
    return c.kind == ScriptCommand::Kind::Screenshot;
  });
  LaunchTimer::Mark("opening the window");
  if (!OpenPlatform(!options_.screenshot.empty() || scriptShoots)) return false;
  LaunchTimer::Mark("window open");

  Random::InitState(seed_);
  if (options_.headless) {
    auto manual = std::make_unique<ManualClock>();
    manualClock_ = manual.get();
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<WallClock>();
  }
  if (options_.date) clock_ = std::make_unique<DatedClock>(std::move(clock_), *options_.date);
  engine_ = std::make_unique<Engine>(*clock_, options_.headless ? HEADLESS_FRAME : 0.f);
  if (manualClock_) engine_->AddHook(Engine::Phase::Input, [this](float dt) { manualClock_->Advance(dt); });

  // Whatever feeds Input goes before the event system, which reads it in the same phase.
  if (pumping_) {
    Window* window = window_.get();
    keys_ = std::make_unique<KeyRouter>(
        KeyRouter::Actions{[this] { quit_ = true; }, [window] { window->ToggleFullscreen(); }});
    Window::Listener listener;
    listener.quit = [this] { quit_ = true; };
    listener.keyDown = [this](KeyCode k, bool repeat) { keys_->KeyDown(k, repeat); };
    listener.keyUp = [this](KeyCode k) { keys_->KeyUp(k); };
    listener.inFront = [](bool inFront) { FrontPause::Apply(inFront); };
    window_->SetListener(std::move(listener));
    window_->Install(*engine_);
  }
  if (!options_.script.empty()) {
    ScriptHost host;
    host.screenshot = [this](const std::string& f, std::string& e) { return Screenshot(f, &e); };
    host.dump = [this](const std::string& f, std::string& e) { return SceneDump::Write(engine_->scene(), f, &e); };
    host.quit = [this] { quit_ = true; };
    host.locate = [this](const std::string& path) { return ObjectLocator::ScreenCentre(engine_->scene(), path); };
    if (keys_) {
      host.keyDown = [this](KeyCode k) { keys_->KeyDown(k); };
      host.keyUp = [this](KeyCode k) { keys_->KeyUp(k); };
    }
    runner_ = std::make_unique<ScriptRunner>(std::move(script), std::move(host), options_.headless);
    runner_->Install(*engine_);
  }
  if (options_.autoplay) {
    autoplay_ = std::make_unique<Autoplay>();
    autoplay_->Install(*engine_);
  }
  InstallServices();
  LaunchTimer::Mark("services installed");
  javaPlugin_ = std::make_unique<JavaPlugin>(*engine_, settings_.pluginClass, settings_.pluginClasspath,
                                             AssetLocator::ExecutableDir(), assetsDir_);

  SceneOptions so;
  so.dataUrl = settings_.dataUrl;
  so.geoUrl = settings_.geoUrl;
  so.geoKey = settings_.geoKey;
  so.language = settings_.language;
  so.pluginClass = settings_.pluginClass;
  so.dataDir = dataDir_;
  so.assetsDir = assetsDir_;
  so.seed = seed_;
  so.headless = options_.headless;
  so.testing = options_.testing;
  so.debugKeys = options_.debugKeys;
  so.autoplay = options_.autoplay;
  LaunchTimer::Mark("building the scene");
  Log::Guard("building the scene", [&] {
    if (options_.demo)
      BuildDemoScene(engine_->scene(), so);
    else
      BuildScene(engine_->scene(), so);
  });
  // The workers are not waited for here: what the scene needed is made, and one may still be writing
  // the cache; they are joined at the end.
  LaunchTimer::Mark("scene built");

  renderSystem_ = std::make_unique<RenderSystem>(*renderer_, engine_->scene());
  renderSystem_->Install(*engine_);
  if (options_.headless && window_) {
    // Nobody watches a headless run: drawing a frame nobody takes would cost far more than the game.
    drawOnDemand_ = true;
    renderSystem_->Uninstall();
    engine_->AddHook(Engine::Phase::Render, [this](float) { DrawIfWanted(); });
  }
  return true;
}

void App::JoinArtWorkers() {
  for (BackgroundJob& job : artWorkers_) job.Join();
  artWorkers_.clear();
}

bool App::LockDataDir() {
  dataLock_ = InstanceLock::Take(dataDir_);
  return dataLock_ != nullptr;
}

void App::InstallServices() {
  services_ = std::make_unique<GameServices>(*engine_, GameServices::Options{dataDir_, options_.headless},
                                             std::move(audio_));
}

bool App::OpenPlatform(bool wantsPixels) {
  PlatformOptions po;
  po.width = settings_.width;
  po.height = settings_.height;
  // A headless run that takes screenshots draws for real, into a window nobody sees; it never sounds.
  po.video = !options_.headless || wantsPixels;
  po.offscreen = options_.headless;
  po.fullscreen = options_.fullscreen && !options_.headless;
  po.vsync = !options_.headless;
  po.readBack = wantsPixels;  // only screenshots read frames back; the copy costs a full screen a frame
  po.audio = !options_.headless;
  po.renderer = ParseRendererChoice(settings_.renderer).value_or(RendererChoice::Auto);
  PlatformParts parts = Platform::Open(po);
  audio_ = std::move(parts.audio);
  if (parts.renderer) {
    renderer_ = std::move(parts.renderer);
    window_ = std::move(parts.window);
    pumping_ = window_ && !options_.headless;
    if (window_) TextEntry::Install(window_->TextInput());
    return true;
  }
  if (!options_.headless) {
    Log::Error("window: cannot open a window; --headless runs without one");
    return false;
  }
  Log::Error("render: no drawing backend for screenshots; they will fail");
  renderer_ = std::make_unique<NullRenderer>();
  return true;
}

void App::DrawIfWanted() {
  if (runner_ && runner_->ScreenshotDue()) {
    renderSystem_->RenderFrame();
    drawnFrame_ = framesRun_ + 1;  // counted once the frame is over
  } else {
    UiCanvas::UpdateAllLayouts(engine_->scene());  // what drawing would have laid out, for the next frame's input
  }
}

bool App::ShouldStop() const {
  if (quit_) return true;
  if (frameLimit_ && framesRun_ >= *frameLimit_) return true;
  // Without a frame count, a headless scripted run ends with its script.
  return options_.headless && !options_.frames && runner_ && runner_->Finished();
}

void App::Loop() {
  using SteadyClock = std::chrono::steady_clock;
  std::optional<SteadyClock::time_point> next;  // the earliest start of the next frame
  for (;;) {
    // Waited for before a frame, never after the last one, so the run ends as soon as it is over.
    if (next && !ShouldStop()) std::this_thread::sleep_until(*next);
    SteadyClock::time_point start = SteadyClock::now();
    if (!Step()) break;
    // vsync normally paces a window; without it, do not spin the CPU at thousands of frames. A game
    // that is not in front holds still, and only needs to hear when it is back.
    if (pumping_ && !window_->InFront()) next = start + AWAY_FRAME;
    else if (!options_.headless) next = start + WINDOW_MIN_FRAME;
  }
}

bool App::Begin() { return Start(); }

bool App::Step() {
  if (!launch_) launch_ = std::make_unique<LaunchTimer>();
  if (ShouldStop()) {
    if (launch_) launch_->LastFrameEnded();
    launch_.reset();
    Log::Info("run ended after " + std::to_string(framesRun_) + " frames");
    return false;
  }
  Frame();
  return true;
}

int App::End() {
  int code = Finish() ? 0 : 1;
  Shutdown();
  return code;
}

void App::Frame() {
  engine_->RunFrame();
  if (framesRun_ == 0) LaunchTimer::Mark("first frame run");
  ++framesRun_;
  launch_->FrameShown();
  if (runner_) runner_->AfterFrame();
}

bool App::Screenshot(const std::string& file, std::string* error) {
  std::string png;
  if (!renderer_ || !renderer_->EncodePng(png)) {
    *error = "Cannot take " + file + ": this run has no picture to save";
    return false;
  }
  return OutputFile::Write(file, png, error);
}

bool App::Finish() {
  bool ok = true;
  std::string error;
  auto report = [&](bool written, const char* what) {
    if (!written) Log::Error(std::string(what) + ": " + error);
    ok = ok && written;
  };
  if (!options_.screenshot.empty()) {
    if (drawOnDemand_ && drawnFrame_ != framesRun_) renderSystem_->RenderFrame();  // the last frame, as it ended
    report(Screenshot(options_.screenshot, &error), "screenshot");
  }
  if (!options_.dumpScene.empty()) report(SceneDump::Write(engine_->scene(), options_.dumpScene, &error), "scene dump");
  if (!options_.prefsDump.empty()) {
    services_->prefs->Commit();
    report(SceneDump::WriteText(services_->prefs->DumpJson() + "\n", options_.prefsDump, &error, true), "preference dump");
  }
  // A script's screenshot or dump that failed fails the run as well.
  if (runner_ && runner_->Failures() > 0) ok = false;
  return ok;
}

void App::CloseForProcessEnd() {
  JoinArtWorkers();  // one may still be writing the cache
  runner_.reset();
  autoplay_.reset();
  if (window_) window_->Uninstall();
  keys_.reset();
  if (services_) services_->ReleaseHooks();
  renderSystem_.reset();
  engine_.reset();  // scene teardown: components may still write preferences or stop sounds
  VantorSDK::Shutdown();
  javaPlugin_.reset();
  if (services_ && services_->prefs) {
    services_->prefs->Commit();
    if (PreferenceStore::Current() == services_->prefs.get()) PreferenceStore::SetCurrent(nullptr);
    services_->prefs.reset();  // the store closed properly
  }
  dataLock_.reset();
  // The window, the sound device (still looking for one, perhaps), the downloads and the memory are
  // the system's to take back: tearing them down first only delays the end.
}

void App::Shutdown() {
  JoinArtWorkers();  // a start that failed early leaves them running
  runner_.reset();
  autoplay_.reset();
  if (window_) window_->Uninstall();
  keys_.reset();
  if (services_) services_->ReleaseHooks();  // these hold the scene and unhook from a live engine
  renderSystem_.reset();
  LaunchTimer::Mark("shutdown");
  engine_.reset();       // scene teardown: components may still write preferences or stop sounds
  VantorSDK::Shutdown();  // the bridge is made per run; the JVM, if any, stays for the process
  javaPlugin_.reset();
  LaunchTimer::Mark("scene gone");
  services_.reset();  // commits the store last
  LaunchTimer::Mark("services gone");
  if (Renderer::Current() == renderer_.get()) Renderer::SetCurrent(nullptr);
  TextEntry::Uninstall();  // it calls into the window, which goes with the renderer
  window_.reset();
  pumping_ = false;
  audio_.reset();
  renderer_.reset();
  LaunchTimer::Mark("renderer gone");
  clock_.reset();
  manualClock_ = nullptr;
  dataLock_.reset();  // last: the store is committed by now
}
