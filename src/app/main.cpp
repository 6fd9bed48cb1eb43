#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/LaunchTimer.h"

int main(int argc, char** argv) {
  LaunchTimer::Mark("main");
  CommandLineOptions options;
  CommandLine::Result parsed = CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    return parsed.exitCode;
  }
  App app(std::move(options));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return app.Run();  // the sanitizers' leak and race reports need the whole teardown and the exit
#else
  app.RunToProcessEnd();
#endif
}
