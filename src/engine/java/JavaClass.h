#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaArg.h"

// A Java class opened by its dotted name for static calls on the calling thread (attached as a
// daemon if the machine does not know it). The class handle and every local reference a call makes
// are released before the call or the object goes. A pending Java exception is logged as an error
// and cleared after every step, so one failing call leaves the next one defined.
// Use it on the thread that made it; it is not to be kept across frames.
class JavaClass {
 public:
  explicit JavaClass(const std::string& dottedName);  // a class that is not found is one error line
  ~JavaClass();
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  bool Found() const { return cls_ != nullptr; }
  const std::string& name() const { return name_; }

  // The method's signature follows from the arguments and the result kind. False, or nothing, when
  // the class or method is missing or the call threw.
  bool CallVoid(const std::string& method, const std::vector<JavaArg>& args = {});
  std::optional<bool> CallBool(const std::string& method, const std::vector<JavaArg>& args = {});
  std::optional<std::string> CallText(const std::string& method, const std::vector<JavaArg>& args = {});  // null: ""

  // Whether the running machine can load the class, without logging; why not in *why.
  static bool Exists(const std::string& dottedName, std::string* why = nullptr);

  // JNI's descriptor of a static method with these arguments and result ("V", "Z" or a class).
  static std::string Signature(const std::vector<JavaArg>& args, const std::string& result);

 private:
  enum class Result { Void, Bool, Text };
  bool Call(const std::string& method, const std::vector<JavaArg>& args, Result kind, bool* boolOut,
            std::string* textOut);
  std::string name_;
  void* env_ = nullptr;  // JNIEnv* of the making thread
  void* cls_ = nullptr;  // jclass, a local reference
};
