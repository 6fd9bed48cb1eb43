// The page has no Java virtual machine: every call answers as when libjvm cannot be loaded, and the
// game plays on with the built-in SDK substitute.
#include "engine/java/JavaClass.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaVm.h"

namespace {
constexpr const char* NO_JVM = "there is no Java virtual machine in the browser";
}

bool JavaVm::Start(const Options&, std::string* error) {
  if (error) *error = NO_JVM;
  return false;
}
bool JavaVm::Running() { return false; }
std::vector<std::string> JavaVm::MachineOptions(const Options&) { return {}; }
std::string JavaVm::DefaultLibrary() { return ""; }
int JavaVm::AttachedForeignThreads() { return 0; }

JavaClass::JavaClass(const std::string& dottedName) : name_(dottedName) {}
JavaClass::~JavaClass() = default;
bool JavaClass::CallVoid(const std::string&, const std::vector<JavaArg>&) { return false; }
std::optional<bool> JavaClass::CallBool(const std::string&, const std::vector<JavaArg>&) { return std::nullopt; }
std::optional<std::string> JavaClass::CallText(const std::string&, const std::vector<JavaArg>&) { return std::nullopt; }
bool JavaClass::Exists(const std::string&, std::string* why) {
  if (why) *why = NO_JVM;
  return false;
}
std::string JavaClass::Signature(const std::vector<JavaArg>&, const std::string&) { return ""; }

bool JavaMessages::Bind(const std::string&) { return false; }
