/*
 * Passes both calls straight to FileReader, which does the reading and words the problem.
 */
#include "app/UserFile.h"

#include "engine/io/FileReader.h"

std::string UserFile::SizeText(size_t bytes) { return FileReader::SizeText(bytes); }

std::optional<std::string> UserFile::Read(const std::string& path, size_t maxBytes, std::string* problem) {
  return FileReader::Read(path, maxBytes, problem);
}
