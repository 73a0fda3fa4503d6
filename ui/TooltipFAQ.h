#pragma once
// A widget that shows one help page in the tooltip box when pressed. Windows may set the page at run
// time.
#include "platform/engine/Component.h"
#include "ui/ITooltip.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/ITooltipFAQ.h"

class TooltipFAQ : public platform::Component, public ITooltip, public ITooltipFAQ {
 public:
  FAQDataSORef faqdata;
  platform::Vector2 offset;
  bool useTranslatedName = false;

  void SetFAQDataSO(const FAQDataSORef& data) override { faqdata = data; }
  platform::Vector2 GetOffsetPosition() const override { return offset; }
  platform::Component* GetValueAsComponent() override { return this; }
  bool GetTranslatedCondition() const override { return useTranslatedName; }
};
