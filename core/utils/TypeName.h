#pragma once
// The full name of a type, namespaces included ("KDR::Scene::SoundPool"), for diagnostics.
#include <string>
#include <typeinfo>

namespace KDR {

std::string Demangle(const char* mangledName);

template <class T>
std::string TypeFullName() {
  return Demangle(typeid(T).name());
}

}  // namespace KDR
