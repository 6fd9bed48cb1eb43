/*
 * Calls static Java methods by name and turns every failure into a false or empty result. The
 * constructor looks the class up once and keeps the thread's environment with it, so later calls
 * must come from that same thread. The three public call methods differ only in the result kind
 * they hand to Call, which builds the descriptor, finds the method, converts the arguments, calls
 * and releases. Exists stands apart: it needs no object and reports the reason to its caller
 * instead of the log.
 */
#include "engine/java/JavaClass.h"

#include "engine/core/Log.h"
#include "engine/java/JniSupport.h"

namespace {
JNIEnv* Env(void* e) { return static_cast<JNIEnv*>(e); }

// FindClass wants "java/lang/Integer" where callers write "java.lang.Integer".
std::string SlashName(std::string dotted) {
  for (char& c : dotted)
    if (c == '.') c = '/';
  return dotted;
}
}  // namespace

JavaClass::JavaClass(const std::string& dottedName) : name_(dottedName) {
  JNIEnv* env = jni::CurrentEnv();
  env_ = env;
  if (!env) {
    Log::Error("java: no Java machine runs (or this thread cannot join it); " + name_ + " is not reachable");
    return;
  }
  jclass c = env->FindClass(SlashName(name_).c_str());
  // On failure cls_ stays null; Found() is then false and Call returns at once, so the missing
  // class is not logged again for each call.
  if (jni::CheckException(env, "finding class " + name_) || !c) {
    if (c) env->DeleteLocalRef(c);
    return;
  }
  cls_ = c;
}

bool JavaClass::Exists(const std::string& dottedName, std::string* why) {
  JNIEnv* env = jni::CurrentEnv();
  if (!env) {
    if (why) *why = "no Java machine runs";
    return false;
  }
  jni::LocalRef c(env, env->FindClass(SlashName(dottedName).c_str()));
  // CheckException would log here, so the throwable is taken by hand. It must be cleared before
  // ThrowableText, which calls into Java itself.
  if (env->ExceptionCheck()) {
    jni::LocalRef t(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (why) *why = jni::ThrowableText(env, static_cast<jthrowable>(t.get()));
    return false;
  }
  return c.get() != nullptr;
}

JavaClass::~JavaClass() {
  if (cls_) Env(env_)->DeleteLocalRef(static_cast<jclass>(cls_));
}

// A text and a number with result "V" give "(Ljava/lang/String;Ljava/lang/Integer;)V". The Java
// method must therefore declare Integer; one that takes a plain int is not found.
std::string JavaClass::Signature(const std::vector<JavaArg>& args, const std::string& result) {
  std::string s = "(";
  for (const JavaArg& a : args) s += a.kind == JavaArg::Kind::Text ? "Ljava/lang/String;" : "Ljava/lang/Integer;";
  return s + ")" + result;
}

bool JavaClass::CallVoid(const std::string& method, const std::vector<JavaArg>& args) {
  return Call(method, args, Result::Void, nullptr, nullptr);
}

std::optional<bool> JavaClass::CallBool(const std::string& method, const std::vector<JavaArg>& args) {
  bool out = false;
  // Nothing means the call failed, which keeps it apart from a Java method that answered false.
  if (!Call(method, args, Result::Bool, &out, nullptr)) return std::nullopt;
  return out;
}

std::optional<std::string> JavaClass::CallText(const std::string& method, const std::vector<JavaArg>& args) {
  std::string out;
  if (!Call(method, args, Result::Text, nullptr, &out)) return std::nullopt;
  return out;
}

bool JavaClass::Call(const std::string& method, const std::vector<JavaArg>& args, Result kind, bool* boolOut,
                     std::string* textOut) {
  if (!cls_) return false;
  JNIEnv* env = Env(env_);
  jclass cls = static_cast<jclass>(cls_);
  const std::string where = name_ + "." + method;
  std::string sig = Signature(args, kind == Result::Void ? "V" : kind == Result::Bool ? "Z" : "Ljava/lang/String;");
  jmethodID m = env->GetStaticMethodID(cls, method.c_str(), sig.c_str());
  // The descriptor is part of the logged text, because a method with the right name but other
  // parameter types also fails here.
  if (jni::CheckException(env, "finding " + where + sig) || !m) return false;

  // Every argument is a local reference of its own, deleted before returning: a native thread
  // that calls in a loop would otherwise fill its local frame.
  std::vector<jobject> refs;
  auto release = [&] {
    for (jobject r : refs)
      if (r) env->DeleteLocalRef(r);
  };
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    jobject o = nullptr;
    if (args[i].kind == JavaArg::Kind::Text) {
      o = jni::NewString(env, args[i].text);
    } else {
      // If the class or valueOf cannot be found, o stays null and the check after this branch ends
      // the call.
      jni::LocalRef integer(env, env->FindClass("java/lang/Integer"));
      jmethodID valueOf = integer.get() ? env->GetStaticMethodID(static_cast<jclass>(integer.get()), "valueOf",
                                                                 "(I)Ljava/lang/Integer;")
                                        : nullptr;
      if (valueOf) o = env->CallStaticObjectMethod(static_cast<jclass>(integer.get()), valueOf, jint(args[i].number));
    }
    // The arguments made so far are in refs and must be released on this way out too. Arguments
    // are counted from 1 in the log.
    if (jni::CheckException(env, "making argument " + std::to_string(i + 1) + " of " + where) || !o) {
      if (o) env->DeleteLocalRef(o);
      release();
      return false;
    }
    refs.push_back(o);
    values[i].l = o;
  }
  bool ok = true;
  switch (kind) {
    case Result::Void:
      env->CallStaticVoidMethodA(cls, m, values.data());
      ok = !jni::CheckException(env, where);
      break;
    case Result::Bool: {
      jboolean b = env->CallStaticBooleanMethodA(cls, m, values.data());
      ok = !jni::CheckException(env, where);
      // After a throw the returned value means nothing, so it is read only once the exception
      // check has passed.
      if (ok && boolOut) *boolOut = b == JNI_TRUE;
      break;
    }
    case Result::Text: {
      jobject s = env->CallStaticObjectMethodA(cls, m, values.data());
      ok = !jni::CheckException(env, where);
      // The text is copied into C++ memory before its reference is deleted. A Java null gives ""
      // and still counts as success.
      if (ok && textOut) *textOut = jni::ToUtf8(env, static_cast<jstring>(s));
      if (s) env->DeleteLocalRef(s);
      break;
    }
  }
  release();
  return ok;
}
