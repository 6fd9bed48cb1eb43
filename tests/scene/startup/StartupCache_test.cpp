#include "scene/startup/StartupCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/DirectoryLock.h"
#include "engine/io/Files.h"
#include "scene/startup/CacheFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// The cache folder is shared by every game the user runs: what one writes, another leaves alone, and
// a temporary is removed at start only when no other game is writing.
TEST(StartupCacheTest, AnotherGameWritingTheFolderIsLeftAloneAndStaleTemporariesGoAtStart) {
  TempDir dir("startcache");
  const std::string stale = dir / "art.cache.tmp-Ab12Cd", path = dir / "sounds.cache";
  std::ofstream(stale) << std::string(4096, 'x');
  {
    DirectoryLock other;  // another game, writing the folder right now
    ASSERT_EQ(other.Acquire(dir.path), DirectoryLock::Result::Locked);
    EXPECT_EQ(StartupCache::RemoveStale(dir.path), 0);
    EXPECT_TRUE(Files::Exists(stale)) << "it may be the other game's write in progress";
    LogCapture log;
    EXPECT_FALSE(StartupCache::Save(dir.path, path, "key", "payload"));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(log.Mentions("cache: another game is writing " + dir.path + "; " + path + " is left to it"))
        << log.All();
    EXPECT_EQ(log.All().find("No such file"), std::string::npos) << log.All();
  }
  EXPECT_EQ(StartupCache::RemoveStale(dir.path), 1);
  EXPECT_FALSE(Files::Exists(stale));
  EXPECT_TRUE(StartupCache::Save(dir.path, path, "key", "payload"));
  std::string why;
  EXPECT_NE(CacheFile::Open(path, "key", &why), nullptr) << why;
  EXPECT_EQ(StartupCache::RemoveStale(dir / "absent"), 0);
}
}  // namespace
