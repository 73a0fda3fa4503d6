#pragma once
// A provider of ILanguageLabel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ILanguageLabel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLanguageLabel : public ILanguageLabel {
 public:
  void ChangeLanguage() override {}
};

#pragma GCC diagnostic pop
