#include "engine/platform/BackendModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

#ifndef PELMORA_INSTALLED_MODULES
#define PELMORA_INSTALLED_MODULES ""  // no installed layout (a build without the packaging)
#endif
#ifndef PELMORA_MODULE_BUILD
#define PELMORA_MODULE_BUILD ""
#endif

std::vector<std::string> BackendModule::Candidates(const std::string& exeDir, const std::string& installedRelative,
                                                   const std::string& file) {
  std::vector<std::string> out;
  if (exeDir.empty()) return out;
  out.push_back((fs::path(exeDir) / file).string());
  if (!installedRelative.empty())
    out.push_back((fs::path(exeDir) / installedRelative / file).lexically_normal().string());
  return out;
}

namespace {
// Why this file is not the module: empty when it is, and then open is set.
std::string TryOpen(const std::string& path, const std::string& build, BackendModule::OpenFunction& open) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return "not there";
  dlerror();
  // Functions are bound on their first call, as for the program's own libraries: binding all of SDL's
  // chain at once costs milliseconds of the first frame. Data the program lacks fails here, with its
  // name; the tests open it with LD_BIND_NOW, so a function it lacks fails them too.
  void* lib = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!lib) {
    const char* text = dlerror();
    std::string why = text ? text : "";
    if (why.empty()) return "cannot be opened";
    return why.rfind(path + ": ", 0) == 0 ? why.substr(path.size() + 2) : why;  // it starts with the path
  }
  auto entry = reinterpret_cast<BackendModule::EntryFunction>(dlsym(lib, BackendModule::ENTRY));
  const BackendModule::Entry* e = entry ? entry() : nullptr;
  std::string why;
  if (!e || !e->open)
    why = std::string("no ") + BackendModule::ENTRY;
  else if (build != e->build || e->optionsSize != sizeof(PlatformOptions) || e->partsSize != sizeof(PlatformParts))
    why = "built for another pelmora (" + std::string(e->build) + ")";
  if (!why.empty()) {
    dlclose(lib);
    return why;
  }
  open = e->open;  // the library stays open for the rest of the run
  return "";
}
}  // namespace

BackendModule::OpenFunction BackendModule::Load(const std::vector<std::string>& candidates, const std::string& build) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, OpenFunction> loaded;
  std::lock_guard lock(mutex);
  if (auto it = loaded.find(candidates); it != loaded.end()) return it->second;
  OpenFunction open = nullptr;
  std::string tried;
  for (const std::string& path : candidates) {
    std::string why = TryOpen(path, build, open);
    if (why.empty()) break;
    tried += (tried.empty() ? "" : "; ") + path + ": " + why;
  }
  if (!open) {
    std::string name = candidates.empty() ? "the backend module" : fs::path(candidates.front()).filename().string();
    Log::Error("platform: cannot load " + name + " (" + (candidates.empty() ? "no place to look" : tried) +
               "); no window and no sound");
  }
  loaded[candidates] = open;
  return open;
}

BackendModule::OpenFunction BackendModule::Load(const std::string& file) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return Load(Candidates(ec ? "" : exe.parent_path().string(), PELMORA_INSTALLED_MODULES, file), PELMORA_MODULE_BUILD);
}
