#pragma once

// libcurl, opened on the first call into it (CurlLibrary.cpp defines the functions the engine calls).
class CurlLibrary {
 public:
  static bool Loaded();  // whether it has been opened by now; asking does not open it
  static bool Open();    // opens it now; false (logged once) when it cannot be
};
