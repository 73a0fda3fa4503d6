/*
 * Turns a mangled type name into readable form, or returns it unchanged on failure.
 */
#include "core/utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KDR {

std::string Demangle(const char* mangledName) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangledName);
}

}  // namespace KDR
