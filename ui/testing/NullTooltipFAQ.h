#pragma once
// A provider of ITooltipFAQ that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITooltipFAQ.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTooltipFAQ : public ITooltipFAQ {
 public:
  void SetFAQDataSO(const std::shared_ptr<FAQDataSO>& content) override {}
};

#pragma GCC diagnostic pop
