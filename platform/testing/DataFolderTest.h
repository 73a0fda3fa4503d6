#pragma once
// A fresh engine context whose persistent data folder is an empty folder of the running case.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/savefile/SaveFile.h"
#include "platform/testing/ScratchFolder.h"

namespace platform::testing {

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() : engine_(platform::EngineOptions{"test", true, -1}), scope_(engine_) {
    engine_.environment().SetPersistentDataPath(dir_.string());
    platform::SaveFile::ClearCache();
  }
  ~DataFolderTest() override { platform::SaveFile::ClearCache(); }

  platform::Environment& env() { return engine_.environment(); }
  ScratchFolder folder_{"data"};
  std::filesystem::path dir_ = folder_.path();
  platform::Engine engine_;
  platform::EngineScope scope_;
};

}  // namespace platform::testing
