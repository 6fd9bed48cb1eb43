/*
 * Passes one in-front flag to game time and, where they exist, to the current audio system and
 * preference store, which is committed on leaving only.
 */
#include "app/FrontPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"

void FrontPause::Apply(bool inFront) {
  Time::SetPaused(!inFront);
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetPaused(!inFront);
  if (!inFront) {
    if (PreferenceStore* store = PreferenceStore::Current()) store->Commit();
  }
  Log::Info(inFront ? "window: in front again; the game goes on" : "window: not in front; the game is paused");
}
