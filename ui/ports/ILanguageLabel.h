#pragma once
// A label whose text follows the chosen language; its view drives it.
class ILanguageLabel {
 public:
  virtual ~ILanguageLabel() = default;
  virtual void ChangeLanguage() = 0;
};
