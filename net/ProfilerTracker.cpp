/*
 * Creates the tracker on request when the scene has none, and sets the capture path as it wakes.
 */
#include "net/ProfilerTracker.h"

#include <filesystem>
#include <system_error>

ProfilerTracker* ProfilerTracker::Instance() {
  if (!platform::FindObjectOfType<ProfilerTracker>(true))
    platform::GameObject::Create("ProfilerTracker")->AddComponent<ProfilerTracker>();
  return SingletonComponent<ProfilerTracker>::Instance();
}

void ProfilerTracker::Awake() {
  SingletonComponent<ProfilerTracker>::Awake();
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  // If the directory can't be read, the path is the bare file name.
  if (error) directory.clear();
  captureFilePath = (directory / kCaptureFileName).string();
}
