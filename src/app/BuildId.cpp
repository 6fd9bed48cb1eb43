#include "app/BuildId.h"

#ifdef __EMSCRIPTEN__
// The page is no ELF file: it has no build id, and keeps no start-up cache.
std::string ExecutableBuildId() { return ""; }
#else

#include <elf.h>
#include <link.h>

#include <cstring>

namespace {
int FromMainProgram(dl_phdr_info* info, size_t, void* out) {
  auto* id = static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // The load address is added because a position-independent executable stores p_vaddr relative
    // to it.
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const char* name = p + sizeof note;
      // Name and descriptor are each padded to four bytes, so a size of 5 takes up 8.
      const char* desc = name + ((note.n_namesz + 3) & ~3u);
      const char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      // The length 4 counts the closing zero of "GNU", which memcmp checks too.
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char HEX[] = "0123456789abcdef";
        for (uint32_t k = 0; k < note.n_descsz; ++k) {
          *id += HEX[uint8_t(desc[k]) >> 4];
          *id += HEX[uint8_t(desc[k]) & 15];
        }
        return 1;
      }
      p = next;
    }
  }
  return 1;  // the first object listed is the executable itself: look no further
}
}  // namespace

std::string ExecutableBuildId() {
  std::string id;
  dl_iterate_phdr(FromMainProgram, &id);
  return id;
}
#endif
