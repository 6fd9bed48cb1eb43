#pragma once
#include <cstdio>
#include <cstdlib>

// Programmer errors only; bad outside input is logged and handled, never asserted.
#define PELMORA_ASSERT(cond, why)                                                       \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", #cond, why, __FILE__, \
                   __LINE__);                                                           \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
