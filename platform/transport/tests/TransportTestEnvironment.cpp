// Every test of this executable keeps its files, the development key pair among them, in a
// temporary data folder of its own instead of the user's.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace transport_test {

namespace transport_test_environment_test {

std::unique_ptr<platform::testing::ScratchFolder>& Root() {
  static std::unique_ptr<platform::testing::ScratchFolder> root;
  return root;
}

class TemporaryDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    Root() = std::make_unique<platform::testing::ScratchFolder>("transport-tests");
    platform::Engine::Current().environment().SetPersistentDataPath(Root()->str() + "/data");
  }
  void TearDown() override { Root().reset(); }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new TemporaryDataFolder);

}  // namespace transport_test_environment_test
using namespace transport_test_environment_test;  // the code below reads the helpers above

std::string FreshFolder(const std::string& name) {
  static int serial = 0;
  const std::string path = Root()->str() + "/" + name + "-" + std::to_string(++serial);
  std::filesystem::remove_all(path);
  return path;
}

}  // namespace transport_test
