#pragma once
#include <memory>
#include <string>
#include <vector>

class Engine;
class MessageChannel;

// Which SDK bridge the run gets. With a plugin class: one JVM in this process, the channel that brings
// its messages into the frame, and the plugin over JNI. Without one, or when the JVM or the class
// cannot be had (one error line), the built-in substitute, and the game plays on.
class JavaPlugin {
 public:
  static constexpr const char* JAR_NAME = "pelmora-java.jar";

  // Before the scene is built; the engine must outlive this object's hook, or go first.
  JavaPlugin(Engine& engine, const std::string& pluginClass, const std::string& classPath,
             const std::string& exeDir, const std::string& assetsDir);
  ~JavaPlugin();
  JavaPlugin(const JavaPlugin&) = delete;
  JavaPlugin& operator=(const JavaPlugin&) = delete;

  bool OverJni() const { return overJni_; }

  // The game's own jar: beside the executable (build tree), else in the assets folder (installed).
  static std::string FindJar(const std::string& exeDir, const std::string& assetsDir);
  // The jar first, then the ':'-separated extra entries.
  static std::vector<std::string> ClassPath(const std::string& jar, const std::string& extra);
  // What is wrong with class path entries, in words: one that cannot be reached, a folder that cannot
  // be read, a file that is not a jar. Empty when each looks usable.
  static std::vector<std::string> ClassPathProblems(const std::vector<std::string>& entries);

 private:
  bool Start(const std::string& pluginClass, const std::string& classPath, const std::string& exeDir,
             const std::string& assetsDir);
  Engine& engine_;
  std::unique_ptr<MessageChannel> channel_;
  bool overJni_ = false;
};
