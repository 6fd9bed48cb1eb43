#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/KeyRouter.h"
#include "app/Settings.h"
#include "app/SettingsLoader.h"
#include "engine/core/BackgroundJob.h"

class Autoplay;
class JavaPlugin;
class DirectoryLock;
class GameServices;
class AudioSystem;
class Clock;
class Engine;
class EventSystem;
class Http;
class ManualClock;
class PhysicsWorld;
class PreferenceStore;
class RenderSystem;
class Renderer;
class ScriptRunner;
class StartupCache;
class TweenManager;
class Window;
class AudioBackend;

// The pelmora main loop: merges the settings, installs every engine service, builds the scene, runs
// frames until told to stop, then writes the requested dumps.
class App {
 public:
  explicit App(CommandLineOptions options, SettingsLoader::Environment env = SettingsLoader::ProcessEnvironment());
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  int Run();  // the process exit code
  // For the process's one game: runs it as Run does, then closes what keeps data (the scene, the store,
  // the data folder's lock) and ends the process with Run's code, leaving the rest to the system.
  [[noreturn]] void RunToProcessEnd();

  // The same run driven from outside, a frame at a time (the browser calls between its frames):
  // Begin once (false: it could not start), Step each frame until it answers false, then End.
  bool Begin();
  bool Step();  // one frame, or false once the run should stop
  int End();    // the outputs and the teardown: the exit code
  long framesRun() const { return framesRun_; }
  Engine* engine() const { return engine_.get(); }
  Window* window() const { return window_.get(); }

  const Settings& settings() const { return settings_; }
  const std::string& assetsDir() const { return assetsDir_; }
  uint64_t seed() const { return seed_; }

 private:
  int RunGame();  // Start, Loop and Finish: the exit code
  void CloseForProcessEnd();
  bool Start();
  void Loop();
  bool Finish();  // false when a requested output could not be written
  void Shutdown();
  bool OpenPlatform(bool wantsPixels);  // the window, the renderer and the sound device
  bool LockDataDir();  // false when another game holds the data directory
  void InstallServices();
  bool Screenshot(const std::string& file, std::string* error);
  bool ShouldStop() const;
  void DrawIfWanted();
  void Frame();
  void JoinArtWorkers();

  CommandLineOptions options_;
  Settings settings_;
  std::string assetsDir_;
  std::string dataDir_;
  uint64_t seed_ = 1;
  bool quit_ = false;
  std::unique_ptr<class LaunchTimer> launch_;  // from the first frame to the last
  long framesRun_ = 0;
  bool drawOnDemand_ = false;  // headless with pixels: only frames whose picture is taken are drawn
  long drawnFrame_ = -1;
  std::optional<long> frameLimit_;

  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  std::unique_ptr<GameServices> services_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Window> window_;          // null headless; goes before the renderer
  std::unique_ptr<AudioBackend> audio_;     // until the services take it
  bool pumping_ = false;                    // a window run: the window's events feed Input
  std::unique_ptr<KeyRouter> keys_;         // the keyboard's and a window script's keys
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderSystem> renderSystem_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<Autoplay> autoplay_;
  std::unique_ptr<JavaPlugin> javaPlugin_;  // which SDK bridge answers; a JVM only with a plugin class
  std::unique_ptr<DirectoryLock> dataLock_;  // held from start to the end of Shutdown
  std::unique_ptr<StartupCache> cache_;  // where a window run keeps its art and sounds between runs
  std::vector<BackgroundJob> artWorkers_;  // build the art and sounds during the rest of Start
};
