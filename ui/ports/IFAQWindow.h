#pragma once
// The help window (`FAQView`). The UI manager finds and opens it by this interface.
class IFAQWindow {
 public:
  virtual ~IFAQWindow() = default;
};
