#include "engine/io/OpenUrl.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/io/UrlText.h"

namespace {
// An empty launcher stands for the real one, so setting an empty one restores SpawnDetached.
OpenUrl::Launcher& CustomLauncher() {
  static OpenUrl::Launcher launcher;
  return launcher;
}

// Only s is folded to lower case, so prefix must be given in lower case.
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

constexpr size_t MAX_LINE = 500;            // a longer line is logged in pieces
constexpr size_t MAX_LOGGED = 64u << 10;     // past this the output is read and dropped

// Logs what a started program prints, line by line, until every holder of the pipe has closed it.
void LogOutput(int fd, const std::string& name) {
  std::string pending;
  size_t logged = 0;
  auto emit = [&](const std::string& line) {
    if (line.empty() || logged >= MAX_LOGGED) return;
    logged += line.size();
    Log::Info(name + ": " + line);
  };
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (logged >= MAX_LOGGED) continue;  // drained, so the program never blocks on a full pipe
    pending.append(buf, size_t(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      emit(pending.substr(0, nl));
    for (; pending.size() > MAX_LINE; pending.erase(0, MAX_LINE)) emit(pending.substr(0, MAX_LINE));
  }
  emit(pending);
  ::close(fd);
}

// Runs in the forked child: only async-signal-safe calls until exec.
[[noreturn]] void ExecGrandchild(char* const* argv, int reportFd, int outputFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) {
    ::dup2(devNull, STDIN_FILENO);
    ::close(devNull);
  }
  if (outputFd >= 0) {
    ::dup2(outputFd, STDOUT_FILENO);
    ::dup2(outputFd, STDERR_FILENO);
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
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters.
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
  bool started = custom ? custom(argv) : SpawnDetached(argv, true);
  if (!started) Log::Warning("OpenUrl could not start xdg-open for " + UrlText::ForLog(url));
  return started;
}

void OpenUrl::SetLauncher(Launcher launcher) { CustomLauncher() = std::move(launcher); }

bool OpenUrl::SpawnDetached(const std::vector<std::string>& argv, bool logOutput) {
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
  int output[2] = {-1, -1};
  if constexpr (!BackgroundJob::THREADED) logOutput = false;  // no thread to read it on: it goes where ours does
  if (logOutput && ::pipe2(output, O_CLOEXEC) != 0) {
    Log::Warning(std::string("Cannot catch a process's output: ") + std::strerror(errno) + "; it is not caught");
    output[0] = output[1] = -1;
  }
  pid_t child = ::fork();
  if (child < 0) {
    Log::Warning(std::string("Cannot start a process: ") + std::strerror(errno));
    for (int fd : {report[0], report[1], output[0], output[1]})
      if (fd >= 0) ::close(fd);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();  // not tied to our terminal or process group
    pid_t grandchild = ::fork();
    if (grandchild == 0) ExecGrandchild(args.data(), report[1], output[1]);
    ::_exit(grandchild < 0 ? 1 : 0);  // the grandchild is re-parented and reaped by init
  }
  ::close(report[1]);
  if (output[1] >= 0) ::close(output[1]);
  if (output[0] >= 0) std::thread(LogOutput, output[0], argv[0]).detach();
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
