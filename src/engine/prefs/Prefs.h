#pragma once
#include <string>

// Static face of the installed PreferenceStore for game code. With none installed, reads answer the
// default and writes are dropped with a warning.
class Prefs {
 public:
  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
};
