#include "engine/java/JavaVm.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/java/JniSupport.h"

#ifndef PELMORA_JVM_LIBRARY
#define PELMORA_JVM_LIBRARY "libjvm.so"
#endif

namespace {
using CreateFn = jint(JNICALL*)(JavaVM**, void**, void*);

// Never destroyed: Java daemon threads may still call in while the process exits.
struct VmState {
  std::mutex mutex;
  std::atomic<JavaVM*> vm{nullptr};
  bool tried = false;
  std::string failure;
  std::atomic<int> attached{0};
};
VmState& State() {
  static VmState* s = new VmState;
  return *s;
}

// Detaches the thread it belongs to when that thread ends, if this code attached it.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (!vm) return;
    vm->DetachCurrentThread();
    State().attached.fetch_sub(1);
  }
};
thread_local ThreadAttachment attachment;

std::string JoinClassPath(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) {
    if (e.empty()) continue;
    if (!out.empty()) out += ':';
    out += e;
  }
  return out;
}
}  // namespace

std::string JavaVm::DefaultLibrary() {
  const char* home = std::getenv("JAVA_HOME");
  if (home && *home) return std::string(home) + "/lib/server/libjvm.so";
  return PELMORA_JVM_LIBRARY;
}

std::vector<std::string> JavaVm::MachineOptions(const Options& options) {
  // -Xrs: the machine leaves the program's signals alone; no perf file, so parallel runs share nothing.
  std::vector<std::string> out = {"-Xrs", "-XX:-UsePerfData", "-Djava.class.path=" + JoinClassPath(options.classPath)};
  out.insert(out.end(), options.extra.begin(), options.extra.end());
  return out;
}

bool JavaVm::Running() { return State().vm.load() != nullptr; }

int JavaVm::AttachedForeignThreads() { return State().attached.load(); }

bool JavaVm::Start(const Options& options, std::string* error) {
  VmState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.vm.load()) return true;
  if (s.tried) {  // a machine that failed once cannot be created again in this process
    if (error) *error = s.failure;
    return false;
  }
  s.tried = true;
  auto fail = [&](std::string why) {
    s.failure = std::move(why);
    if (error) *error = s.failure;
    return false;
  };
  std::string library = options.library.empty() ? DefaultLibrary() : options.library;
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) {
    const char* why = ::dlerror();
    return fail("cannot load the Java machine library " + library + ": " + (why ? why : "unknown reason"));
  }
  auto create = reinterpret_cast<CreateFn>(::dlsym(handle, "JNI_CreateJavaVM"));
  if (!create) return fail(library + " has no JNI_CreateJavaVM");

  std::vector<std::string> texts = MachineOptions(options);
  std::vector<JavaVMOption> vmOptions(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) vmOptions[i] = JavaVMOption{texts[i].data(), nullptr};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = jint(vmOptions.size());
  args.options = vmOptions.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = create(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK || !vm) return fail("the Java machine from " + library + " did not start (JNI code " + std::to_string(rc) + ")");
  s.vm.store(vm);
  Log::Info("java: machine started from " + library);
  return true;
}

namespace jni {
JNIEnv* CurrentEnv() {
  JavaVM* vm = State().vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (rc == JNI_OK) return env;
  if (rc != JNI_EDETACHED) return nullptr;
  // A daemon does not hold the machine open, and this thread may never return to Java.
  JavaVMAttachArgs args{JNI_VERSION_1_8, const_cast<char*>("pelmora-native"), nullptr};
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  attachment.vm = vm;
  State().attached.fetch_add(1);
  return env;
}
}  // namespace jni
