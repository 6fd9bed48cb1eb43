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

  // Creates a missing store file readable by its owner only (SQLite gives its logs the same mode);
  // an existing one of ours loses any access by others. False with errno set when it cannot be created.
  static bool MakePrivate(const std::filesystem::path& file);
  // Renames the file and its log files to "<file>.corrupt-<time>[-n]"; aside gets the new name.
  static bool SetAside(const std::filesystem::path& file, std::string& aside, std::string& error);
  // Something other than a file where the store or one of its log files belongs, or "".
  static std::string InTheWay(const std::filesystem::path& file);
  // Looks at the file, its log files and its folder; sqliteWhy and err are the failure as reported.
  static Problem Diagnose(const std::filesystem::path& file, const std::string& sqliteWhy, int err);
};
