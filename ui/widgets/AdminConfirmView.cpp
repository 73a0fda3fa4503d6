/*
 * Load fills the box with a title and two actions and shows it; the listeners added in Awake lead
 * the buttons to OnOk or OnCancel, which run the matching action.
 */
#include "ui/widgets/AdminConfirmView.h"

void AdminConfirmView::Awake() {
  if (platform::Button* b = okButton.get()) b->onClick.AddListener([this] { OnOk(); });
  if (platform::Button* b = cancelButton.get()) b->onClick.AddListener([this] { OnCancel(); });
}

void AdminConfirmView::Load(const std::string& t, std::function<void(const std::string&)> ok,
                            std::function<void()> cancel, bool isInput, bool isNumber) {
  platform::InputField* input = valueInput.get();
  // The same field serves one Load after another, so text from the last question must not carry
  // over.
  if (input) input->SetText("");
  okAction = std::move(ok);
  cancelAction = std::move(cancel);
  if (platform::RichText* label = title.get()) label->SetText(t);
  gameObject().SetActive(true);
  if (input) {
    input->ActivateInputField();
    input->gameObject().SetActive(isInput);
    input->SetKeyboardType(isNumber ? platform::InputField::KeyboardType::NumbersAndPunctuation
                                    : platform::InputField::KeyboardType::Default);
  }
}

void AdminConfirmView::OnOk() {
  Close();
  // A copy: the action may load the box again and replace it.
  auto action = okAction;
  // Without a field the action still runs, with an empty string.
  if (action) action(valueInput ? valueInput->text() : std::string());
}

void AdminConfirmView::OnCancel() {
  Close();
  // Copied as in OnOk, since a Load inside the action would replace the function while it runs.
  auto action = cancelAction;
  if (action) action();
}

void AdminConfirmView::Close() { gameObject().SetActive(false); }
