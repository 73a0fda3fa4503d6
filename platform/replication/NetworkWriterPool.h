#pragma once
// Reused writers, so a send allocates nothing in steady state. A pooled writer goes back to the
// pool (of its thread) when it goes out of scope.
#include <memory>

#include "platform/replication/NetworkWriter.h"

namespace platform {

class PooledNetworkWriter {
 public:
  PooledNetworkWriter();
  ~PooledNetworkWriter();
  PooledNetworkWriter(const PooledNetworkWriter&) = delete;
  PooledNetworkWriter& operator=(const PooledNetworkWriter&) = delete;

  NetworkWriter& operator*() { return *writer_; }
  NetworkWriter* operator->() { return writer_.get(); }
  NetworkWriter& get() { return *writer_; }

 private:
  std::unique_ptr<NetworkWriter> writer_;
};

}  // namespace platform
