#pragma once
// Log lines joined from pieces in one buffer: GCC 12 misreads a literal added to a string in
// optimised builds and warns of an overflow that cannot happen.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace WorldLogText {

inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string out;
  out.reserve(size);
  for (std::string_view part : parts) out.append(part);
  return out;
}

inline std::string Position(platform::Vector2 p) {
  return Join({"(", std::to_string(p.x), ", ", std::to_string(p.y), ")"});
}

inline std::string Position(platform::Vector3 p) {
  return Join({"(", std::to_string(p.x), ", ", std::to_string(p.y), ", ", std::to_string(p.z), ")"});
}

}  // namespace WorldLogText
