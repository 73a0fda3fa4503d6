#pragma once
// One help page: its asset name and the dialog number that identifies it.
#include <cstdint>
#include <memory>
#include <string>

struct FAQDataSO {
  virtual ~FAQDataSO() = default;
  std::string name;
  int32_t dialogId = 0;
};

using FAQDataSORef = std::shared_ptr<FAQDataSO>;
