#pragma once
// Inside the engine's Java helpers only: the raw JNI types stay out of every public header.
#include <jni.h>

#include <string>
#include <string_view>

namespace jni {

// The calling thread's environment; a thread the machine does not know is attached as a daemon and
// detached when it ends. nullptr when no machine runs.
JNIEnv* CurrentEnv();

// If a Java exception is pending: takes it, clears it and logs it as an error naming where it came
// from, with its stack trace as the detail. True when there was one.
bool CheckException(JNIEnv* env, std::string_view where);

// The throwable's toString(); a fixed text when even that fails (nothing is left pending).
std::string ThrowableText(JNIEnv* env, jthrowable t);

// Java strings from UTF-8 text (ill-formed bytes become U+FFFD) and back; a null jstring is "".
jstring NewString(JNIEnv* env, std::string_view utf8);
std::string ToUtf8(JNIEnv* env, jstring s);

// Deletes one local reference at the end of a scope.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

}  // namespace jni
