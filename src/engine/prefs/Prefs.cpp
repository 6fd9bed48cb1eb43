/*
 * Passes each typed read and write on to the store that PreferenceStore::Current() returns at the
 * moment of the call. Nothing is cached here, so a store installed or swapped between two calls is
 * picked up by the next one. StoreFor does the lookup for both directions, and its writing flag
 * decides whether a missing store is worth a warning.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
PreferenceStore* StoreFor(const std::string& key, bool writing) {
  PreferenceStore* store = PreferenceStore::Current();
  if (!store && writing) Log::Warning("Prefs: no preference store is installed; the write of '" + key + "' is lost");
  return store;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  PreferenceStore* s = StoreFor(key, false);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  PreferenceStore* s = StoreFor(key, false);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  PreferenceStore* s = StoreFor(key, false);
  return s ? s->GetString(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  if (PreferenceStore* s = StoreFor(key, true)) s->SetInt(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
  if (PreferenceStore* s = StoreFor(key, true)) s->SetFloat(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (PreferenceStore* s = StoreFor(key, true)) s->SetString(key, value);
}

bool Prefs::HasKey(const std::string& key) {
  PreferenceStore* s = StoreFor(key, false);
  // With no store this answers false, in step with the getters, which then hand back the caller's
  // default.
  return s && s->HasKey(key);
}
