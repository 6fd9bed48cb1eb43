#pragma once
#include <cstdlib>
#include <string>

// A throwaway self-signed certificate for 127.0.0.1 (cert and key as PEM files), made by openssl; false
// when openssl cannot make one.
inline bool MakeTestCertificate(const std::string& cert, const std::string& key) {
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}
