// The Java host in-process: answers the bridge's lookups from a table of the host's methods and
// records every call. Installs itself as the lookup seam for its lifetime; the real JNI lookup is
// back once it is destroyed. Use one at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct HostCall {
  std::string classPath;
  std::string name;
  std::string signature;
  std::optional<int> intArg;
  std::optional<std::string> stringArg;

  bool operator==(const HostCall& other) const;
};
void PrintTo(const HostCall& call, std::ostream* out);

struct HostLookup {
  std::string classPath;
  std::string name;
  std::string signature;
  bool found = false;
};

class HostDouble {
 public:
  static constexpr const char* kActivity = "com/vexmora/english/Brindo/ZorbelGameActivity";
  static constexpr const char* kTools = "com/vexmora/nativetools/AndroidToolsForNative";

  // Knows the activity's nine methods and the tools class's "isAppInstalled", with their exact
  // signatures; any other lookup fails as it would against the real host.
  HostDouble();
  ~HostDouble();
  HostDouble(const HostDouble&) = delete;
  HostDouble& operator=(const HostDouble&) = delete;

  // A host build without this method: later lookups of it fail.
  void removeMethod(const std::string& classPath, const std::string& name,
                    const std::string& signature);
  // What the boolean method of that name answers from now on (false until set).
  void setBooleanResult(const std::string& name, bool result);
  // Asked first for each boolean answer (a replay's recorded answers); nothing falls back to the
  // result set above. Called on the calling thread.
  void setAnswerSource(std::function<std::optional<bool>(const HostCall&)> source);

  // Hears every call as it is made, on the calling thread.
  void setObserver(std::function<void(const HostCall&)> observer);
  std::vector<HostCall> calls() const;
  std::vector<HostCall> callsNamed(const std::string& name) const;
  std::vector<HostLookup> lookups() const;  // every attempt, found or not, in order
  void clear();                             // forgets calls and lookups; the table stays

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with the methods handed out, which may outlive us
};

}  // namespace testing_support
