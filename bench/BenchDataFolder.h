#pragma once
// An engine context whose persistent data folder is a fresh folder of this process, removed at the
// end, with the local settings' password set: for benchmarks of what the game stores on the device.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

struct BenchDataFolder {
  explicit BenchDataFolder(const std::string& name)
      : engine(platform::EngineOptions{"bench", true, -1}), scope(engine) {
    platform::Debug::SetConsoleOutput(false);
    path = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    engine.environment().SetPersistentDataPath(path.string());
    engine.environment().SetVariable("ENCRYPTION_PASSWORD", "bench-password-of-thirty-chars");
  }
  ~BenchDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  platform::Engine engine;
  platform::EngineScope scope;
  std::filesystem::path path;
};
