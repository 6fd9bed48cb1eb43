/*
 * Builds a sheet's address from its name and the configured base.
 */
#include "game/data/DataServer.h"

#include "engine/io/UrlText.h"

std::optional<std::string> DataServer::SheetUrl(const std::string& name, std::string* error) {
  return UrlText::JoinSegment(baseUrl_, name + ".csv", error);
}
