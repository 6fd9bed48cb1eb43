/*
 * Holds what SDK implementations can share: making the receiver object, writing event data as JSON
 * and sending the version events through the implementation's own LogEventNormal.
 */
#include "game/sdk/VantorBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/sdk/VantorCallbackManager.h"

#ifndef PELMORA_ENGINE_VERSION
// Used when the build defines no version; the engine's version event then carries 0.0.0.
#define PELMORA_ENGINE_VERSION "0.0.0"
#endif

std::string VantorBase::EngineVersion() { return PELMORA_ENGINE_VERSION; }

std::string VantorBase::DataJson(const EventData& data) {
  // Starting from an object makes an empty map come out as {} and not as null.
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : data) j[key] = value;
  // Texts from anywhere: a broken byte must not turn an analytics event into an exception.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void VantorBase::InitCallbackManager() {
  Log::Info("InitCallbackManager");
  Log::Info(std::string("PluginSDK-version-") + PLUGIN_SDK_VERSION);
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Warning(VantorCallbackManager::TAG + "no scene to hold the receiver; the plugin's messages will find no one");
    return;
  }
  SceneObject* obj = scene->CreateObject(VantorCallbackManager::OBJECT_NAME);
  auto* receiver = obj->AddComponent<VantorCallbackManager>();
  // Awake claims Instance just when it is empty, so a mismatch here means that an earlier receiver
  // still holds it.
  if (VantorCallbackManager::Instance != receiver)
    Log::Warning(VantorCallbackManager::TAG +
                 "a VantorCallbackManager is already in the scene; remove it from the scene, the bridge makes its own");
}

void VantorBase::LogVersion() {
  LogEventNormal(VERSION_EVENT, {{"name", BRIDGE_TAG}, {"value", PLUGIN_SDK_VERSION}});
  LogEventNormal(VERSION_EVENT, {{"name", ENGINE_TAG}, {"value", EngineVersion()}});
}
