#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/PlatformParts.h"

// A backend built as a module of its own (pelmora-platform-sdl.so), opened when the program first asks
// for it: a start that opens no window or sound device (--version, a headless run) never maps its
// libraries. The module takes the engine from the program, which exports it, so there is one engine.
namespace BackendModule {
using OpenFunction = PlatformParts (*)(const PlatformOptions&);

// What a module's ENTRY function answers: the build it belongs to and its backend's Open.
struct Entry {
  const char* build;
  std::size_t optionsSize, partsSize;
  OpenFunction open;
};
using EntryFunction = const Entry* (*)();
constexpr const char* ENTRY = "pelmora_backend_entry";

// Where the module file is looked for, in order: beside the executable, then its installed folder
// (relative to the executable's folder).
std::vector<std::string> Candidates(const std::string& exeDir, const std::string& installedRelative,
                                    const std::string& file);

// The first candidate that opens and belongs to this build (build: the program's own), kept open
// until the end; null when none does, with one error saying where it looked and why each failed.
// Answers the first result again for the same file.
OpenFunction Load(const std::vector<std::string>& candidates, const std::string& build);
// The module file named for this program: its candidates, and the program's build.
OpenFunction Load(const std::string& file);
}  // namespace BackendModule
