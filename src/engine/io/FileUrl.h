#pragma once
#include <optional>
#include <string>

// The plain file:// addresses that the game reads its shipped data from, taken apart without libcurl
// (which is then never loaded): "file://" or "file://localhost", then an absolute path without dot
// segments. Anything else is absent here and left to curl's parser.
class FileUrl {
 public:
  // The percent-decoded local path of an encoded address (its query and fragment cut off).
  static std::optional<std::string> Path(const std::string& encodedUrl);
  // The address of the encoded segment inside the folder at an encoded base without query or fragment,
  // as curl would write it.
  static std::optional<std::string> Join(const std::string& encodedBase, const std::string& encodedSegment);
};
