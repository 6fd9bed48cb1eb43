#pragma once

// Ends the process at once with `code`. What the system takes back at the end (the memory and the
// GL driver's pages and threads) is freed after the process has ended, on a helper that shares only
// the memory: whoever waits for the game (a launcher, a shell, a script) is told as soon as its last
// frame, store and log are done. Files, sockets and the window close with the process itself.
class ProcessExit {
 public:
  [[noreturn]] static void Now(int code);
};
