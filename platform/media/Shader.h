#pragma once
// Shader property names as the integer ids that property blocks are keyed by. An id is a stable hash
// of the name, so it is the same in every engine context and every run.
#include <cstdint>
#include <string_view>

namespace platform {

struct Shader {
  static int32_t PropertyToID(std::string_view name);
};

}  // namespace platform
