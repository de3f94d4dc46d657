// A temporary folder removed with everything in it when the object goes.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, ending with a separator.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace testing_support
