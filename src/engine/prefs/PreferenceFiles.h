#pragma once
#include <filesystem>
#include <string>

// The file-system side of the preference store: its file and the log files SQLite keeps beside it.
class PreferenceFiles {
 public:
  // Why a healthy store cannot be used, in plain words, and what the player can do about it.
  struct Problem {
    std::string what;
    std::string advice;
  };

  static constexpr const char* SIDE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

  // Creates a missing store file readable and writable by its owner only (SQLite gives its logs the same
  // mode); an existing one of ours is repaired as RepairModes does. False with errno set when it cannot be created.
  static bool MakePrivate(const std::filesystem::path& file);
  // Each of the store's files (its logs only, unless storeToo) that is ours loses any access by others and
  // gets back its owner's reading and writing, so no read-only file of ours blocks a later save.
  static void RepairModes(const std::filesystem::path& file, bool storeToo);
  // Renames the file and its log files to "<file>.corrupt-<time>[-n]"; aside gets the new name.
  static bool SetAside(const std::filesystem::path& file, std::string& aside, std::string& error);
  // Something other than a file where the store or one of its log files belongs, or "".
  static std::string InTheWay(const std::filesystem::path& file);
  // Whether a failure (SQLite's words, the system's errno or 0) is a full disk.
  static bool IsDiskFull(const std::string& sqliteWhy, int err);
  // Looks at the file, its log files and its folder; sqliteWhy and err are the failure as reported.
  static Problem Diagnose(const std::filesystem::path& file, const std::string& sqliteWhy, int err);
};
