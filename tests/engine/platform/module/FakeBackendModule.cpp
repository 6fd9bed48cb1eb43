// A backend module for the loader's tests: built for the tests' build, for another one (FAKE_BUILD),
// and without the entry; its Open hands back nothing but its name.
#include "engine/platform/BackendModule.h"

namespace {
PlatformParts Open(const PlatformOptions& o) {
  PlatformParts parts;
  parts.backend = "fake " + o.title;
  return parts;
}
}  // namespace

#ifdef FAKE_BUILD
extern "C" const BackendModule::Entry* pelmora_backend_entry() {
  static const BackendModule::Entry entry{FAKE_BUILD, sizeof(PlatformOptions), sizeof(PlatformParts), &Open};
  return &entry;
}
#else
PlatformParts (*const OPEN_WITHOUT_ENTRY)(const PlatformOptions&) = &Open;
#endif
