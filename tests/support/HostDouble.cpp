/*
 * Stands in for the Java side of the JNI bridge. The constructor installs a lookup that matches
 * class path, name and signature against a table and hands out method objects. Such an object
 * checks the shape it is called with and passes the call to one shared state, which logs it,
 * settles the boolean answer and tells the observer. Method objects share ownership of that state,
 * so they can still record after the double is gone.
 */
#include "tests/support/HostDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "engine/jni/StaticMethod.h"

namespace testing_support {
namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kVoidInt = "(I)V";
constexpr const char* kVoidString = "(Ljava/lang/String;)V";
constexpr const char* kBooleanString = "(Ljava/lang/String;)Z";
constexpr const char* kBoolean = "()Z";

struct HostMethodRow {
  const char* classPath;
  const char* name;
  const char* signature;
};

// The methods the host app provides. class path, name, signature
constexpr HostMethodRow kHostMethods[] = {
    {HostDouble::kActivity, "sendMSG_PlayVedio", kVoid},
    {HostDouble::kActivity, "sendMSG_PlayVedio", kVoidInt},
    {HostDouble::kActivity, "sendMSG_ColoseAPPDialog", kVoid},
    {HostDouble::kActivity, "sendMSG_PlayEffect", kVoidString},
    {HostDouble::kActivity, "sendMSG_stopEffect", kVoid},
    {HostDouble::kActivity, "sendMSG_downApp", kVoidString},
    {HostDouble::kActivity, "sendMSG_UmengAnalytics", kVoidString},
    {HostDouble::kActivity, "sendMSG_toMore", kVoid},
    {HostDouble::kActivity, "isNetWorkOk", kBoolean},
    {HostDouble::kTools, "isAppInstalled", kBooleanString},
};

using MethodKey = std::tuple<std::string, std::string, std::string>;

}  // namespace

// Shared by the double, its lookup and the methods handed out. Once the lookup is installed, the
// fields are touched only with the mutex held.
struct HostDouble::State {
  mutable std::mutex mutex;
  std::set<MethodKey> methods;
  // Keyed by method name alone, so one entry covers that name in any class and with any signature.
  std::map<std::string, bool> booleanResults;
  std::vector<HostCall> calls;
  std::vector<HostLookup> lookups;
  std::function<void(const HostCall&)> observer;
  std::function<std::optional<bool>(const HostCall&)> answerSource;

  // Logs the call first, so a source or observer that asks calls() already finds it there. The
  // stored result, false when there is none, is the fallback: with true stored, a source giving
  // false answers false, and one giving nothing answers true.
  bool record(HostCall call) {
    std::function<void(const HostCall&)> hear;
    std::function<std::optional<bool>(const HostCall&)> source;
    bool answer = false;
    {
      std::lock_guard<std::mutex> lock(mutex);
      auto result = booleanResults.find(call.name);
      answer = result != booleanResults.end() && result->second;
      // Copied under the lock but run after it: the mutex is not recursive, so a hook that called
      // back into the double, say calls(), would deadlock if it ran inside.
      hear = observer;
      source = answerSource;
      calls.push_back(call);
    }
    // Asked on calls of every shape, void ones too, whose answer is then dropped.
    if (source) {
      if (std::optional<bool> given = source(call)) answer = *given;
    }
    if (hear) hear(call);
    return answer;
  }
};

namespace {

class DoubleMethod final : public engine::jni::StaticMethod {
 public:
  DoubleMethod(std::shared_ptr<HostDouble::State> state, MethodKey key)
      : state_(std::move(state)), key_(std::move(key)) {}

  void callVoid() override { call(kVoid, std::nullopt, std::nullopt); }
  void callVoidInt(int value) override { call(kVoidInt, value, std::nullopt); }
  void callVoidString(const std::string& utf8) override { call(kVoidString, std::nullopt, utf8); }
  bool callBooleanString(const std::string& utf8) override {
    return call(kBooleanString, std::nullopt, utf8);
  }
  bool callBoolean() override { return call(kBoolean, std::nullopt, std::nullopt); }

 private:
  // Real JNI cannot call a method with arguments of another shape, so neither can the double.
  bool call(const char* shape, std::optional<int> intArg, std::optional<std::string> stringArg) {
    const auto& [classPath, name, signature] = key_;
    if (signature != shape) {
      // A wrong shape fails the test, answers false and is not recorded as a call.
      ADD_FAILURE() << "host method " << name << signature << " called as " << shape;
      return false;
    }
    return state_->record(HostCall{classPath, name, signature, intArg, std::move(stringArg)});
  }

  std::shared_ptr<HostDouble::State> state_;
  MethodKey key_;
};

}  // namespace

bool HostCall::operator==(const HostCall& other) const {
  return std::tie(classPath, name, signature, intArg, stringArg) ==
         std::tie(other.classPath, other.name, other.signature, other.intArg, other.stringArg);
}

// googletest finds this by argument-dependent lookup and prints a readable call when a comparison
// fails. The quotes make an empty string argument visible.
void PrintTo(const HostCall& call, std::ostream* out) {
  *out << call.classPath << "." << call.name << call.signature;
  if (call.intArg) *out << " int " << *call.intArg;
  if (call.stringArg) *out << " string \"" << *call.stringArg << "\"";
}

HostDouble::HostDouble() : state_(std::make_shared<State>()) {
  for (const auto& row : kHostMethods)
    state_->methods.emplace(row.classPath, row.name, row.signature);
  // The lookup holds the state weakly: should it run once the state is gone, it answers null, as
  // for an unknown method.
  std::weak_ptr<State> weak = state_;
  engine::jni::setMethodLookup(
      [weak](const char* classPath, const char* name,
             const char* signature) -> std::unique_ptr<engine::jni::StaticMethod> {
        auto state = weak.lock();
        if (!state) return nullptr;
        MethodKey key{classPath, name, signature};
        bool found;
        {
          // The check and the log entry share one lock, so removeMethod cannot fall between them.
          std::lock_guard<std::mutex> lock(state->mutex);
          found = state->methods.count(key) > 0;
          state->lookups.push_back(HostLookup{classPath, name, signature, found});
        }
        if (!found) return nullptr;
        return std::make_unique<DoubleMethod>(state, std::move(key));
      });
}

HostDouble::~HostDouble() {
  engine::jni::setMethodLookup(nullptr);
}

// A method object handed out earlier carries its own key and still records. Overloads are separate
// entries: removing the "()V" form of a name leaves its "(I)V" form.
void HostDouble::removeMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->methods.erase(MethodKey{classPath, name, signature});
}

void HostDouble::setBooleanResult(const std::string& name, bool result) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->booleanResults[name] = result;
}

void HostDouble::setAnswerSource(std::function<std::optional<bool>(const HostCall&)> source) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->answerSource = std::move(source);
}

void HostDouble::setObserver(std::function<void(const HostCall&)> observer) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->observer = std::move(observer);
}

std::vector<HostCall> HostDouble::calls() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->calls;
}

std::vector<HostCall> HostDouble::callsNamed(const std::string& name) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<HostCall> named;
  for (const auto& call : state_->calls) {
    if (call.name == name) named.push_back(call);
  }
  return named;
}

std::vector<HostLookup> HostDouble::lookups() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->lookups;
}

// Boolean results, the answer source and the observer also stay set.
void HostDouble::clear() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->calls.clear();
  state_->lookups.clear();
}

}  // namespace testing_support
