#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  CommandLineOptions options;
  CommandLine::Result parsed = CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    return parsed.exitCode;
  }
  App app(std::move(options));
  return app.Run();
}
