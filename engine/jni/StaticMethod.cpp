/*
 * Finds host methods through an installed lookup or, without one, the platform's own, and can
 * report on their use. The lookup and the observer are shared by the whole process under one
 * mutex, held just long enough to copy or replace them. With an observer set, a found method is
 * wrapped so that a call runs first and is then reported; a failed look-up is reported at once.
 */
#include "engine/jni/StaticMethod.h"

#include <mutex>

#include "engine/jni/HostLookup.h"

namespace engine::jni {
namespace {

std::mutex& lookupMutex() {
  static std::mutex m;
  return m;
}

MethodLookup& installedLookup() {
  static MethodLookup lookup;
  return lookup;
}

using CallObserver = std::function<void(const HostCallNote&)>;

CallObserver& installedObserver() {
  static CallObserver observer;
  return observer;
}

// A found method that tells the observer of each call.
class ObservedMethod final : public StaticMethod {
 public:
  ObservedMethod(std::unique_ptr<StaticMethod> method, CallObserver observer, HostCallNote note)
      : method_(std::move(method)), observer_(std::move(observer)), note_(std::move(note)) {}

  void callVoid() override {
    method_->callVoid();
    tell({}, {}, {});
  }
  void callVoidInt(int value) override {
    method_->callVoidInt(value);
    tell(value, {}, {});
  }
  void callVoidString(const std::string& utf8) override {
    method_->callVoidString(utf8);
    tell({}, utf8, {});
  }
  bool callBooleanString(const std::string& utf8) override {
    const bool answer = method_->callBooleanString(utf8);
    tell({}, utf8, answer);
    return answer;
  }
  bool callBoolean() override {
    const bool answer = method_->callBoolean();
    tell({}, {}, answer);
    return answer;
  }

 private:
  void tell(std::optional<int> intArg, std::optional<std::string> stringArg,
            std::optional<bool> answer) {
    // Works on a copy, so the stored note keeps just the method's identity and one call's argument
    // or answer does not show up in the next.
    HostCallNote note = note_;
    note.intArg = intArg;
    note.stringArg = std::move(stringArg);
    note.answer = answer;
    observer_(note);
  }

  std::unique_ptr<StaticMethod> method_;
  CallObserver observer_;
  HostCallNote note_;
};

}  // namespace

void setCallObserver(std::function<void(const HostCallNote&)> observer) {
  std::lock_guard<std::mutex> lock(lookupMutex());
  installedObserver() = std::move(observer);
}

void setMethodLookup(MethodLookup lookup) {
  std::lock_guard<std::mutex> lock(lookupMutex());
  installedLookup() = std::move(lookup);
}

std::unique_ptr<StaticMethod> findStaticMethod(const char* classPath, const char* name,
                                               const char* signature) {
  // Returns before the observer is told, since the note's strings cannot be built from null.
  if (classPath == nullptr || name == nullptr || signature == nullptr) return nullptr;
  MethodLookup lookup;
  CallObserver observer;
  {
    // Both are copied out so that they run unlocked; a lookup that itself called setMethodLookup
    // would otherwise block on this mutex.
    std::lock_guard<std::mutex> lock(lookupMutex());
    lookup = installedLookup();
    observer = installedObserver();
  }
  std::unique_ptr<StaticMethod> method = lookup ? lookup(classPath, name, signature)
                                                : findHostStaticMethod(classPath, name, signature);
  // The observer is bound here, at look-up: without one the method goes out unwrapped, and setting
  // one later does not reach it.
  if (!observer) return method;
  HostCallNote note;
  note.classPath = classPath;
  note.name = name;
  note.signature = signature;
  note.found = method != nullptr;
  if (!method) {
    observer(note);
    return nullptr;
  }
  return std::make_unique<ObservedMethod>(std::move(method), std::move(observer), std::move(note));
}

}  // namespace engine::jni
