#pragma once
// The server's profiling hook: one per engine context, kept across scene changes. It names its
// capture file and holds a memory threshold; the capture operations are placeholders that do
// nothing (no profiler is attached to this build).
#include <cstdint>
#include <string>

#include "core/scene/SingletonComponent.h"

class ProfilerTracker : public SingletonComponent<ProfilerTracker> {
 public:
  static constexpr const char* kCaptureFileName = "server_profile.raw";

  // The one in the scene, else a new object "ProfilerTracker" carrying it.
  static ProfilerTracker* Instance();

  // The capture file: "server_profile.raw" in the process's working directory.
  std::string captureFilePath;
  int32_t maxUsedMemoryMB = 512;

  void StartCapture(float seconds, bool withAllocationCallStacks) {
    (void)seconds;
    (void)withAllocationCallStacks;
  }
  void StopCapture() {}
  void ConfigureAreas(uint32_t areaMask) { (void)areaMask; }
  void EndCapture() {}

 protected:
  void Awake() override;
};
