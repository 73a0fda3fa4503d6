#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace platform::testing {

namespace {

std::filesystem::path Root() {
  const char* base = std::getenv("GAME_TEST_TMP");
  return base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
}

// The running case's name, so a failed case's files are easy to find; "" outside a case.
std::string CaseName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "";
  std::string name = info->test_suite_name();
  name.push_back('.');
  name.append(info->name());
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return name;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& label) {
  // The process id keeps parallel processes apart, the serial keeps folders of one process apart,
  // and the random part keeps a reused process id off a folder a killed run left behind.
  static std::atomic<unsigned> serial{0};
  std::random_device rd;
  std::string name = label;
  // Appended piece by piece: GCC 12 misreads "literal" + string in optimised builds (-Wrestrict).
  for (const std::string& part :
       {CaseName(), std::to_string(::getpid()), std::to_string(++serial), std::to_string(rd())}) {
    if (part.empty()) continue;
    name.push_back('-');
    name.append(part);
  }
  path_ = Root() / name;
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace platform::testing
