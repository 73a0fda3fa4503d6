#pragma once
// The server's database component: it carries the save-complete callback that the storage
// adapter reports through. One per engine context: the first one made is the one in use.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

namespace KDR::Persistence {

class Database : public platform::Component, public platform::SingleInstance<Database> {
 public:
  using SaveCompleteCallback = std::function<void(const std::string& saveType, int32_t count, bool success)>;

  // The registered component of the running context, or null.
  static Database* singleton() { return SingleInstance::Instance(); }

  SaveCompleteCallback OnSaveComplete;

  void Connect(const std::function<void()>& onConnected) {
    if (onConnected) onConnected();
  }
  bool IsConnected() const { return true; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace KDR::Persistence
