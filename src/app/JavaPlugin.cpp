/*
 * Tries to bring up the SDK plugin over JNI and settles on the substitute at the first step that
 * fails. Start() finds the jar, starts the JVM, checks that the plugin class loads, then installs
 * the message channel and binds the native messages to it. Its result decides which bridge
 * VantorSDK is told to use, so the channel is already in place by then.
 */
#include "app/JavaPlugin.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaVm.h"
#include "engine/java/MessageChannel.h"
#include "game/sdk/VantorSDK.h"

namespace {
const char* FALLBACK = "; the game plays on with the built-in SDK substitute";
}

std::string JavaPlugin::FindJar(const std::string& exeDir, const std::string& assetsDir) {
  // An empty folder is skipped, since joining it with the jar's name would give a relative path
  // and search the working directory.
  for (const std::string& dir : {exeDir, assetsDir}) {
    if (dir.empty()) continue;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::path(dir) / JAR_NAME;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

std::vector<std::string> JavaPlugin::ClassPath(const std::string& jar, const std::string& extra) {
  std::vector<std::string> out = {jar};
  size_t start = 0;
  // Empty entries are dropped: "a::b" gives the jar, "a" and "b". The <= is harmless for an empty
  // string, which takes one pass and adds nothing.
  while (start <= extra.size()) {
    size_t end = extra.find(':', start);
    if (end == std::string::npos) end = extra.size();
    if (end > start) out.push_back(extra.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::vector<std::string> JavaPlugin::ClassPathProblems(const std::vector<std::string>& entries) {
  std::vector<std::string> out;
  for (const std::string& entry : entries) {
    struct stat st {};
    if (::stat(entry.c_str(), &st) != 0) {
      out.push_back("the class path entry " + entry + " cannot be reached (" + std::strerror(errno) + ")");
    } else if (S_ISDIR(st.st_mode)) {
      // A folder needs both rights: read to list it, execute to reach the files inside.
      if (::access(entry.c_str(), R_OK | X_OK) != 0)
        out.push_back("the class path folder " + entry + " cannot be read (" + std::strerror(errno) + ")");
    } else {
      // A jar is a zip archive, whose first bytes are "PK".
      FileReader::Opened file = FileReader::Open(entry, UINT64_MAX);
      char head[2] = {};
      // A file shorter than two bytes counts as not read, and so is reported as no jar.
      const bool read = file.fd >= 0 && ::read(file.fd, head, sizeof head) == ssize_t(sizeof head);
      if (file.fd >= 0) ::close(file.fd);
      if (file.fd < 0) {
        out.push_back("the class path entry " + entry + " " + file.problem);
      } else if (!read || head[0] != 'P' || head[1] != 'K') {
        out.push_back(entry + " is not a jar (no zip archive)");
      }
    }
  }
  return out;
}

JavaPlugin::JavaPlugin(Engine& engine, const std::string& pluginClass, const std::string& classPath,
                       const std::string& exeDir, const std::string& assetsDir)
    : engine_(engine) {
  overJni_ = Start(pluginClass, classPath, exeDir, assetsDir);
  VantorSDK::UseAndroidPlugin(overJni_ ? pluginClass : "");
}

JavaPlugin::~JavaPlugin() {
  // Clears the current channel only if it is still this one, so one set later by somebody else
  // stays.
  if (channel_ && MessageChannel::Current() == channel_.get()) MessageChannel::SetCurrent(nullptr);
}

bool JavaPlugin::Start(const std::string& pluginClass, const std::string& classPath, const std::string& exeDir,
                       const std::string& assetsDir) {
  if (pluginClass.empty()) return false;  // the desktop default: no JVM at all
  std::string jar = FindJar(exeDir, assetsDir);
  if (jar.empty()) {
    Log::Error(std::string("java: ") + JAR_NAME + " is neither beside the executable nor in the assets" + FALLBACK);
    return false;
  }
  JavaVm::Options o;
  o.classPath = ClassPath(jar, classPath);
  std::string error;
  if (!JavaVm::Start(o, &error)) {
    Log::Error("java: " + error + FALLBACK);
    return false;
  }
  std::string why;
  if (!JavaClass::Exists(pluginClass, &why)) {
    // A class whose static initialiser threw was found, so listing class path problems would
    // mislead here.
    if (why.find("ExceptionInInitializerError") != std::string::npos) {
      Log::Error("java: the plugin class " + pluginClass + " was found, but its static initialiser threw (" + why +
                 ")" + FALLBACK);
      return false;
    }
    std::string entries;
    // The entries are examined only once the class has failed to load; a bad entry that does no
    // harm is not mentioned.
    for (const std::string& problem : ClassPathProblems(ClassPath(jar, classPath))) entries += "; " + problem;
    Log::Error("java: the plugin class " + pluginClass + " is not on the class path (" + why + ")" + entries + FALLBACK);
    return false;
  }
  // The channel goes first: the plugin may answer from its own thread as soon as it is called.
  channel_ = std::make_unique<MessageChannel>();
  channel_->Install(engine_);
  MessageChannel::SetCurrent(channel_.get());
  if (!JavaMessages::Bind()) {
    // The current pointer is cleared before the channel is destroyed, so it never points at a dead
    // one.
    MessageChannel::SetCurrent(nullptr);
    channel_.reset();
    Log::Error("java: the plugin's messages cannot reach the game" + std::string(FALLBACK));
    return false;
  }
  Log::Info("java: SDK plugin " + pluginClass + " over JNI");
  return true;
}
