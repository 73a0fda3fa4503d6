// The hub's slow secret work: PBKDF2 hashes and checks of passwords, PINs and one-time codes on a
// few worker threads, so that a burst of logins never stalls the frame. A completion holds the hub
// by a lapsing reference and runs on the main thread; nothing of the secret reaches a log line.
#include <algorithm>
#include <exception>

#include "data/persistence/SecretHash.h"
#include "platform/engine/ParallelFor.h"
#include "platform/engine/WorkerPool.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

int32_t BattleManager::DefaultSecretWorkers() {
  // Half the cores, at most four: enough for a login burst, and the frame keeps its own core.
  const int32_t cores = static_cast<int32_t>(ParallelLoop::HardwareThreads());
  return std::clamp(cores / 2, 1, 4);
}

platform::WorkerPool& BattleManager::SecretWork() {
  if (!secretWork_)
    secretWork_ = std::make_unique<platform::WorkerPool>(static_cast<std::size_t>(std::max(secretWorkers, 1)),
                                                         static_cast<std::size_t>(std::max(secretQueueCapacity, 1)));
  return *secretWork_;
}

namespace {

// What a worker answers: the value, or why there is none (logged on the main thread).
template <class T>
struct SecretWorkResult {
  T value{};
  std::string error;
};

}  // namespace

bool BattleManager::ProtectSecretLater(std::string secret, std::function<void(std::string stored)> done,
                                       uint32_t iterations) {
  const uint32_t cost = iterations == 0 ? secretIterations : iterations;
  return SecretWork().TrySubmit(
      [secret = std::move(secret), cost] {
        SecretWorkResult<std::string> out;
        try {
          out.value = KDR::Persistence::HashSecret(secret, cost);
        } catch (const std::exception& e) {
          out.error = e.what();
        }
        return out;
      },
      [done = std::move(done)](SecretWorkResult<std::string> out) {
        // The reason only (no random bytes, a bad cost): never the secret.
        if (!out.error.empty()) Log(GameLogType::Error, "[BattleManager] A secret could not be hashed: " + out.error);
        if (done) done(std::move(out.value));
      });
}

bool BattleManager::VerifySecretLater(std::string stored, std::string candidate,
                                      std::function<void(bool matches)> done) {
  if (stored.empty()) {
    if (unmatchableSecret_.empty()) {
      try {
        unmatchableSecret_ = KDR::Persistence::UnmatchableSecret(secretIterations);
      } catch (const std::exception& e) {
        Log(GameLogType::Error, std::string("[BattleManager] ") + e.what());
        return false;
      }
    }
    stored = unmatchableSecret_;
  }
  return SecretWork().TrySubmit(
      [stored = std::move(stored), candidate = std::move(candidate)] {
        SecretWorkResult<bool> out;
        try {
          out.value = KDR::Persistence::VerifySecret(stored, candidate);
        } catch (const std::exception& e) {
          out.error = e.what();
        }
        return out;
      },
      [done = std::move(done)](SecretWorkResult<bool> out) {
        if (!out.error.empty()) Log(GameLogType::Error, "[BattleManager] A secret could not be checked: " + out.error);
        if (done) done(out.value);
      });
}
