#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The app's directories and whole-file text I/O. Never throws on I/O errors: returns false or
// nullopt and, when asked, the reason in *error. Main thread.
class Files {
 public:
  static constexpr const char* APP_FOLDER = "pelmora";

  // $XDG_DATA_HOME/pelmora or ~/.local/share/pelmora unless set; created on first use.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);
  // The packaged, read-only data; the app sets it (default: "assets" next to the executable).
  static std::string AssetsPath();
  static void SetAssetsPath(const std::string& dir);
  // $XDG_CACHE_HOME/pelmora or ~/.cache/pelmora (either only when absolute); empty when neither is
  // known. Not created here. Thread-safe.
  static std::string CachePath();

  // Writes a temporary file beside path and renames it over, so readers see the old or the new text.
  // A new file gets the mode the umask allows; a replaced one keeps its mode.
  static bool WriteAllText(const std::string& path, const std::string& text, std::string* error = nullptr);
  // As WriteAllText, for text that may hold personal data: the file is readable by its owner only.
  static bool WritePrivateText(const std::string& path, const std::string& text, std::string* error = nullptr);
  // As WriteAllText without waiting for the disk: for files that are rebuilt when lost or damaged. The
  // parts are written one after another, so a large file need not be put together in memory first.
  static bool WriteCacheFile(const std::string& path, std::initializer_list<std::string_view> parts,
                             std::string* error = nullptr);
  // The whole file through FileReader: a regular file of at most maxBytes, else nullopt and the reason.
  static constexpr size_t DEFAULT_MAX_READ_BYTES = size_t{64} << 20;
  static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                                size_t maxBytes = DEFAULT_MAX_READ_BYTES);
  static bool Exists(const std::string& path);
  static bool EnsureDirectory(const std::string& dir, std::string* error = nullptr);

  // Deletes the temporaries a killed write left in dir (only regular files named like the writer's,
  // never in subfolders) and answers how many went. Call only while no other writer uses dir.
  static int RemoveStaleTemporaries(const std::string& dir);
  static bool IsTemporaryName(const std::string& fileName);
};
