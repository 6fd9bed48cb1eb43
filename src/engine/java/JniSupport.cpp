/*
 * Carries errors and texts between Java and C++ for the other Java helpers. CheckException takes
 * the pending throwable, clears it, and then asks Java for its message and trace through
 * ThrowableText and StackTrace. Those two run Java code that can throw again; they clear such
 * exceptions themselves and do not go back to CheckException, so a failing report cannot recurse.
 * NewString and ToUtf8 convert by way of UTF-16 units, and ToUtf8 also serves the error path.
 */
#include "engine/java/JniSupport.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace jni {
namespace {
// The throwable's text through one of its methods; empty when that fails too (then cleared).
std::string CallText(JNIEnv* env, jobject obj, const char* cls, const char* method) {
  LocalRef c(env, env->FindClass(cls));
  if (!c.get() || env->ExceptionCheck()) {
    env->ExceptionClear();
    return "";
  }
  jmethodID m = env->GetMethodID(static_cast<jclass>(c.get()), method, "()Ljava/lang/String;");
  if (!m || env->ExceptionCheck()) {
    env->ExceptionClear();
    return "";
  }
  // A toString that returns null leaves a null reference here, which ToUtf8 turns into "".
  LocalRef s(env, env->CallObjectMethod(obj, m));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "";
  }
  return ToUtf8(env, static_cast<jstring>(s.get()));
}

// printStackTrace into a StringWriter: the trace as Java prints it.
std::string StackTrace(JNIEnv* env, jthrowable t) {
  // Clears what is pending and tells whether there was anything. It stands first in the conditions
  // below so that it runs even when a null test alone would end the function.
  auto clear = [&] {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
  };
  LocalRef swClass(env, env->FindClass("java/io/StringWriter"));
  LocalRef pwClass(env, env->FindClass("java/io/PrintWriter"));
  LocalRef thClass(env, env->FindClass("java/lang/Throwable"));
  if (clear() || !swClass.get() || !pwClass.get() || !thClass.get()) return "";
  jmethodID swNew = env->GetMethodID(static_cast<jclass>(swClass.get()), "<init>", "()V");
  jmethodID pwNew = env->GetMethodID(static_cast<jclass>(pwClass.get()), "<init>", "(Ljava/io/Writer;)V");
  jmethodID print = env->GetMethodID(static_cast<jclass>(thClass.get()), "printStackTrace", "(Ljava/io/PrintWriter;)V");
  jmethodID flush = env->GetMethodID(static_cast<jclass>(pwClass.get()), "flush", "()V");
  if (clear() || !swNew || !pwNew || !print || !flush) return "";
  LocalRef sw(env, env->NewObject(static_cast<jclass>(swClass.get()), swNew));
  if (clear() || !sw.get()) return "";
  LocalRef pw(env, env->NewObject(static_cast<jclass>(pwClass.get()), pwNew, sw.get()));
  if (clear() || !pw.get()) return "";
  env->CallVoidMethod(t, print, pw.get());
  if (clear()) return "";
  // The PrintWriter may still hold text, so it is flushed before the StringWriter is read.
  env->CallVoidMethod(pw.get(), flush);
  if (clear()) return "";
  // The printed trace ends in a line break, which is stripped so the log entry does not end in an
  // empty line.
  std::string trace = CallText(env, sw.get(), "java/io/StringWriter", "toString");
  while (!trace.empty() && (trace.back() == '\n' || trace.back() == '\r')) trace.pop_back();
  return trace;
}
}  // namespace

std::string ThrowableText(JNIEnv* env, jthrowable t) {
  std::string text = CallText(env, t, "java/lang/Throwable", "toString");
  return text.empty() ? "a Java exception (its text could not be read)" : text;
}

bool CheckException(JNIEnv* env, std::string_view where) {
  if (!env || !env->ExceptionCheck()) return false;
  // This local reference keeps the throwable usable after the exception is cleared.
  LocalRef t(env, env->ExceptionOccurred());
  env->ExceptionClear();  // before anything else: no JNI call is defined while it is pending
  std::string text = ThrowableText(env, static_cast<jthrowable>(t.get()));
  std::string trace = StackTrace(env, static_cast<jthrowable>(t.get()));
  Log::Write(LogLevel::Error, "java: " + std::string(where) + " threw " + text, trace);
  return true;
}

jstring NewString(JNIEnv* env, std::string_view utf8) {
  // Java's own UTF-8 variant differs for NUL and characters past U+FFFF: go through UTF-16.
  std::vector<jchar> units;
  units.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    utf8::Sequence s = utf8::Read(utf8, i);
    // The length must be at least 1, or the loop would stay on the same byte.
    i += s.length;
    uint32_t cp = s.codePoint;
    if (cp >= 0x10000) {
      // A code point past U+FFFF needs two units. U+1F600 leaves 0xF600: its upper ten bits, 0x3D,
      // give 0xD83D and its lower ten, 0x200, give 0xDE00.
      cp -= 0x10000;
      units.push_back(jchar(0xD800 + (cp >> 10)));
      units.push_back(jchar(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(jchar(cp));
    }
  }
  return env->NewString(units.data(), jsize(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring s) {
  if (!s) return "";
  jsize n = env->GetStringLength(s);
  // One unit more than needed, so data() points at real storage even for an empty string.
  std::vector<jchar> units(size_t(n) + 1);
  env->GetStringRegion(s, 0, n, units.data());
  std::string out;
  out.reserve(size_t(n));
  // Writes one code point as one to four bytes, six bits in each byte after the first. U+20AC
  // takes the three-byte branch and becomes E2 82 AC.
  auto put = [&](uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  };
  for (jsize i = 0; i < n; ++i) {
    uint32_t u = units[size_t(i)];
    // The bound on i + 1 sends a high half at the very end of the text to the replacement branch
    // instead of reading past it.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && units[size_t(i) + 1] >= 0xDC00 && units[size_t(i) + 1] <= 0xDFFF) {
      // The reverse of NewString: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
      // second unit is then skipped.
      put(0x10000 + ((u - 0xD800) << 10) + (units[size_t(i) + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      put(utf8::REPLACEMENT);  // an unpaired half of a pair
    } else {
      put(u);
    }
  }
  return out;
}
}  // namespace jni
