#pragma once
// A provider of IServerMailManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IServerMailManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullServerMailManager : public IServerMailManager {
 public:
  bool SaveMailData(std::string_view userName,
                    const std::shared_ptr<KDR::DataModels::BaseModels::MailData>& mailData) override {
    return {};
  }
};

#pragma GCC diagnostic pop
