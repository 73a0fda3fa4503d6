#pragma once
// A rendering material as state: a name, a shader name and named float, colour and texture
// properties. Copying makes an independent instance (what a widget does before it animates one).
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/media/Texture2D.h"

namespace platform {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName, std::string materialName = {})
      : name(std::move(materialName)), shader(std::move(shaderName)) {}
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  static std::shared_ptr<Material> Create(std::string shaderName, std::string materialName = {}) {
    return std::make_shared<Material>(std::move(shaderName), std::move(materialName));
  }
  // An independent copy of `source` (null for a null source).
  static std::shared_ptr<Material> Instantiate(const std::shared_ptr<Material>& source) {
    return source ? std::make_shared<Material>(*source) : nullptr;
  }

  std::string name;
  std::string shader;

  // The shader of the UI's grey look: the renderer draws what carries it in shades of grey.
  static constexpr const char* GreyShader = "UI/Grey";
  bool IsGrey() const { return shader == GreyShader; }

  bool HasProperty(const std::string& property) const {
    return floats_.count(property) || colors_.count(property) || textures_.count(property);
  }
  // Missing properties read 0, transparent black and null.
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetColor(const std::string& property, Color value) { colors_[property] = value; }
  Color GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
  }
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> value) {
    textures_[property] = std::move(value);
  }
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
  }
  // The main colour, "_Color".
  Color color() const { return colors_.count("_Color") ? GetColor("_Color") : Color::white(); }
  void SetMainColor(Color c) { SetColor("_Color", c); }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace platform
