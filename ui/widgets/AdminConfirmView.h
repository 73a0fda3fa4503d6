#pragma once
// A small confirm box with an optional text field for the administration tools. Only a courtesy:
// every admin action is authorised again by the server, whatever this box was answered.
#include <functional>
#include <string>

#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

class AdminConfirmView : public platform::Component {
 public:
  platform::Ref<platform::InputField> valueInput;
  platform::Ref<platform::RichText> title;
  platform::Ref<platform::Button> okButton;
  platform::Ref<platform::Button> cancelButton;
  std::function<void(const std::string&)> okAction;
  std::function<void()> cancelAction;

  void Load(const std::string& t, std::function<void(const std::string&)> ok, std::function<void()> cancel,
            bool isInput, bool isNumber);
  // Each hides the box first, so the action may open it again.
  void OnOk();
  void OnCancel();
  void Close();

 protected:
  void Awake() override;
};
