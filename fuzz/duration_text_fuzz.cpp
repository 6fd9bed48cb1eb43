// The stored countdown text "[-][d.]hh:mm:ss" on any text, and its writer on any count of seconds
// (the input's first eight bytes, when there are eight).
// Properties: whatever reads as a duration writes back to a text that reads as the same seconds, and a
// count whose days fit the reader's 32-bit day count reads back unchanged after writing; anything else
// is refused, never misread.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "game/core/Duration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  constexpr int64_t LONGEST = int64_t{std::numeric_limits<int32_t>::max()} * Duration::DAY + Duration::DAY - 1;
  if (auto seconds = Duration::Parse(text)) {
    FUZZ_CHECK(*seconds >= -LONGEST && *seconds <= LONGEST, "a read duration has at most a 32-bit day count");
    FUZZ_CHECK(Duration::Parse(Duration::Format(*seconds)) == seconds, "what reads writes back the same");
  }
  if (size >= 8) {
    int64_t count = 0;
    std::memcpy(&count, data, sizeof count);
    const auto back = Duration::Parse(Duration::Format(count));
    if (count >= -LONGEST && count <= LONGEST) FUZZ_CHECK(back == count, "a count within range reads back");
    else FUZZ_CHECK(!back.has_value(), "a count past the day range is refused, not misread");
  }
  return 0;
}
