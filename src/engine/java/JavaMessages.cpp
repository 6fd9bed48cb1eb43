#include "engine/java/JavaMessages.h"

#include "engine/core/Log.h"
#include "engine/java/JniSupport.h"
#include "engine/java/MessageChannel.h"

namespace {
void JNICALL Send(JNIEnv* env, jclass, jstring object, jstring operation, jstring argument) {
  // Runs on a Java thread: copy the texts and queue them; nothing of the scene is touched here.
  try {
    MessageChannel::PostToCurrent(jni::ToUtf8(env, object), jni::ToUtf8(env, operation), jni::ToUtf8(env, argument));
  } catch (...) {
    // No C++ exception may cross into Java's frames.
    Log::Error("message from Java: could not be queued");
  }
}

std::string SlashName(std::string dotted) {
  for (char& c : dotted)
    if (c == '.') c = '/';
  return dotted;
}
}  // namespace

bool JavaMessages::Bind(const std::string& channelClass) {
  JNIEnv* env = jni::CurrentEnv();
  if (!env) {
    Log::Error("java messages: no Java machine runs");
    return false;
  }
  jni::LocalRef cls(env, env->FindClass(SlashName(channelClass).c_str()));
  if (jni::CheckException(env, "finding the message class " + channelClass) || !cls.get()) return false;
  JNINativeMethod method{const_cast<char*>("send"),
                         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                         reinterpret_cast<void*>(&Send)};
  env->RegisterNatives(static_cast<jclass>(cls.get()), &method, 1);
  return !jni::CheckException(env, "binding " + channelClass + ".send");
}
