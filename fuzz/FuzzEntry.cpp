// The libFuzzer entry of one target, chosen when built (GAME_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  return fuzz::GAME_FUZZ_TARGET(data, size);
}
