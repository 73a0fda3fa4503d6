#pragma once
// Where a texture's PNG picture lies, found by the texture's name: a downloaded data file
// "<data folder>/data/<name>.png" first (the content host's newer pictures), else a built-in
// "<name>.png" anywhere under the resources folder (the first in path order). The resources are
// listed once per folder; names that could leave a folder ("/", "\", "..") find nothing.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class PictureFiles {
 public:
  // Empty when there is none.
  std::string Find(std::string_view name);

 private:
  std::string indexedRoot_;
  bool indexed_ = false;
  std::map<std::string, std::string, std::less<>> builtIn_;
};

}  // namespace platform
