#include "platform/replication/NetworkWriterPool.h"

#include <vector>

namespace platform {
namespace {
// Writers kept per thread; a few are enough for nested sends.
constexpr std::size_t kMaxPooled = 16;
thread_local std::vector<std::unique_ptr<NetworkWriter>> pool;
}  // namespace

PooledNetworkWriter::PooledNetworkWriter() {
  if (pool.empty()) {
    writer_ = std::make_unique<NetworkWriter>();
  } else {
    writer_ = std::move(pool.back());
    pool.pop_back();
  }
}

PooledNetworkWriter::~PooledNetworkWriter() {
  if (pool.size() < kMaxPooled) {
    writer_->Reset();
    pool.push_back(std::move(writer_));
  }
}

}  // namespace platform
