#pragma once
// Fixed captions of window templates: each label holds a dialog number and fills the text widgets on
// its own object from the dialog table in the player's language. `LanguageUI` shows the dialog's
// name and follows every enabling; `LanguageUIDes` shows its description and changes only when told.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/ports/ILanguageLabel.h"

namespace platform {
class RichText;
class Text;
}  // namespace platform

// The fields and the look-up both labels share.
class LanguageLabelBase : public platform::Component, public ILanguageLabel {
 public:
  platform::Ref<platform::RichText> text;
  platform::Ref<platform::Text> textUI;
  int32_t dialogId = -1;

  void Awake() override;
  void Start() override { ChangeLanguage(); }
};

class LanguageUI : public LanguageLabelBase {
 public:
  void OnEnable() override { ChangeLanguage(); }
  void ChangeLanguage() override;
  void ChangeDialog(int32_t dialogID);
};

class LanguageUIDes : public LanguageLabelBase {
 public:
  void ChangeLanguage() override;
};
