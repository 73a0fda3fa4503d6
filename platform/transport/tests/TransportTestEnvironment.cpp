// Every test of this executable keeps its files, the development key pair among them, in a
// temporary data folder of its own instead of the user's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace transport_test {

namespace {

std::string& Root() {
  static std::string root;
  return root;
}

class TemporaryDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("GAME_TEST_TMP");
    std::filesystem::path base = tmp && *tmp ? tmp : std::filesystem::temp_directory_path().string();
    Root() = (base / ("transport-tests-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    platform::Engine::Current().environment().SetPersistentDataPath(Root() + "/data");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
  }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new TemporaryDataFolder);

}  // namespace

std::string FreshFolder(const std::string& name) {
  static int serial = 0;
  const std::string path = Root() + "/" + name + "-" + std::to_string(++serial);
  std::filesystem::remove_all(path);
  return path;
}

}  // namespace transport_test
