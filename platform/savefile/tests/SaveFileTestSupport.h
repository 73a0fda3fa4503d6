/*
 * Gives each test its own data folder and engine, and reads and writes whole files as raw bytes.
 * The fixture points the engine's environment at the folder and clears SaveFile's cache both
 * before and after the test, so that values cached by one test do not reach the next. The folder
 * is emptied before use and removed when the fixture is destroyed.
 */
#pragma once
// A fresh engine context whose persistent data folder is an empty temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/savefile/SaveFile.h"

namespace savefile_test {

inline std::filesystem::path FreshFolder() {
  const char* base = std::getenv("GAME_TEST_TMP");
  std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid());
  // Parameterized tests carry '/' in their names, which would nest folders: "All/S", "T/0" and
  // process 42 give "All_S.T_0.42".
  for (char& c : name)
    if (c == '/') c = '_';
  auto dir = root / "savefile" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() : engine_(platform::EngineOptions{"test", true, -1}), scope_(engine_) {
    dir_ = FreshFolder();
    engine_.environment().SetPersistentDataPath(dir_.string());
    platform::SaveFile::ClearCache();
  }
  ~DataFolderTest() override {
    platform::SaveFile::ClearCache();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }

  platform::Environment& env() { return engine_.environment(); }
  std::filesystem::path dir_;
  platform::Engine engine_;
  platform::EngineScope scope_;
};

}  // namespace savefile_test
