#include "platform/media/Shader.h"

namespace platform {

int32_t Shader::PropertyToID(std::string_view name) {
  // 32-bit FNV-1a: cheap, and names differ enough for the few properties a game uses.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace platform
