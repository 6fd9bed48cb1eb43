#include "engine/io/OpenUrl.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/UrlText.h"

namespace {
OpenUrl::Launcher& CustomLauncher() {
  static OpenUrl::Launcher launcher;
  return launcher;
}

bool HasPrefixNoCase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecGrandchild(char* const* argv, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) {
    ::dup2(devNull, STDIN_FILENO);
    ::close(devNull);
  }
  // Our sockets and files stay out of the handler.
#ifdef CLOSE_RANGE_CLOEXEC
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#else
  for (long fd = 3, top = ::sysconf(_SC_OPEN_MAX); fd < top; ++fd) ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
#endif
  ::execvp(argv[0], argv);
  int err = errno;
  ssize_t ignored = ::write(reportFd, &err, sizeof err);
  (void)ignored;
  ::_exit(127);
}
}  // namespace

bool OpenUrl::IsAllowed(const std::string& url, std::string* reason) {
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) {
      if (reason) *reason = "the address holds whitespace or a control character";
      return false;
    }
  }
  for (const char* scheme : {"http://", "https://", "market://"}) {
    if (HasPrefixNoCase(url, scheme)) {
      if (url.size() > std::strlen(scheme)) return true;
      if (reason) *reason = "the address is empty after its scheme";
      return false;
    }
  }
  if (reason) *reason = "only http, https and market addresses are opened";
  return false;
}

bool OpenUrl::Open(const std::string& url) {
  std::string reason;
  if (!IsAllowed(url, &reason)) {
    Log::Warning("OpenUrl refused " + UrlText::ForLog(url) + ": " + reason);
    return false;
  }
  std::vector<std::string> argv = {"xdg-open", url};
  const Launcher& custom = CustomLauncher();
  bool started = custom ? custom(argv) : SpawnDetached(argv);
  if (!started) Log::Warning("OpenUrl could not start xdg-open for " + UrlText::ForLog(url));
  return started;
}

void OpenUrl::SetLauncher(Launcher launcher) { CustomLauncher() = std::move(launcher); }

bool OpenUrl::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  std::vector<char*> args;  // built before fork: the child must not allocate
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The grandchild writes errno here if exec fails; a successful exec closes it (O_CLOEXEC).
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    Log::Warning(std::string("Cannot start a process: ") + std::strerror(errno));
    return false;
  }
  pid_t child = ::fork();
  if (child < 0) {
    Log::Warning(std::string("Cannot start a process: ") + std::strerror(errno));
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();  // not tied to our terminal or process group
    pid_t grandchild = ::fork();
    if (grandchild == 0) ExecGrandchild(args.data(), report[1]);
    ::_exit(grandchild < 0 ? 1 : 0);  // the grandchild is re-parented and reaped by init
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &execError, sizeof execError);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning("Cannot start " + argv[0] + ": fork failed");
    return false;
  }
  if (n == static_cast<ssize_t>(sizeof execError)) {
    Log::Warning("Cannot start " + argv[0] + ": " + std::strerror(execError));
    return false;
  }
  return true;
}
