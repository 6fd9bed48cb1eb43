/*
 * Checks ExecutableBuildId against an independent reading of the same program, the Build ID line
 * readelf prints for it. When readelf gives nothing, that comparison is skipped, after the id's
 * form and repeatability have been checked.
 */
#include "app/BuildId.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {
// The build id as the toolchain's own reader prints it for this test program.
std::string ReadelfBuildId() {
  std::error_code ec;
  // The link is resolved here because inside the child process /proc/self would mean readelf
  // itself.
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) return "";
  std::string command = "readelf -n '" + self + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
  if (!p) return "";
  char line[512];
  while (std::fgets(line, sizeof line, p.get())) {
    std::string s = line;
    auto at = s.find("Build ID: ");
    // The label is 10 characters long: found at 4 with the line end at 54, the id is the 54 - 4 -
    // 10 = 40 characters from 14.
    if (at != std::string::npos) return s.substr(at + 10, s.find_first_of("\r\n", at) - at - 10);
  }
  return "";
}

TEST(BuildIdTest, IsTheExecutablesOwnNote) {
  std::string id = ExecutableBuildId();
  ASSERT_FALSE(id.empty()) << "this test program was linked with a build id";
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(id, ExecutableBuildId());
  std::string readelf = ReadelfBuildId();
  if (readelf.empty()) GTEST_SKIP() << "readelf is not there to compare with";
  EXPECT_EQ(id, readelf);
}
}  // namespace
