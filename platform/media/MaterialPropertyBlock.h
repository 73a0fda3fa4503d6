#pragma once
// Per-renderer overrides of material properties, so renderers that differ only in a value or two keep
// sharing one material. A renderer hands out a copy of its block and takes a block back whole.
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/engine/Vector.h"
#include "platform/media/Shader.h"

namespace platform {

class MaterialPropertyBlock {
 public:
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

  void SetFloat(int32_t id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  bool HasFloat(int32_t id) const { return floats_.count(id) != 0; }
  // 0 when the block does not set it.
  float GetFloat(int32_t id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
  }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

  void SetColor(int32_t id, Color value) { colors_[id] = value; }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  bool HasColor(int32_t id) const { return colors_.count(id) != 0; }
  // Transparent black when the block does not set it.
  Color GetColor(int32_t id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
  }

  bool operator==(const MaterialPropertyBlock& o) const { return floats_ == o.floats_ && colors_ == o.colors_; }

 private:
  std::map<int32_t, float> floats_;
  std::map<int32_t, Color> colors_;
};

}  // namespace platform
