// The entry of the SDL backend's module (pelmora-platform-sdl.so), which the program opens on its first
// window or sound device.
#include "engine/platform/BackendModule.h"
#include "engine/platform/sdl/SdlBackend.h"

extern "C" const BackendModule::Entry* pelmora_backend_entry() {
  static const BackendModule::Entry entry{PELMORA_MODULE_BUILD, sizeof(PlatformOptions), sizeof(PlatformParts),
                                          &SdlBackend::Open};
  return &entry;
}
