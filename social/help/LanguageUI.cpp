#include "social/help/LanguageUI.h"

#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"

namespace {

using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::Dialog;

// The dialog at `id` of the table, or null (a negative number or one past the end names none).
std::shared_ptr<Dialog> DialogAt(int32_t id) { return DataHolder::Instance().GetData<Dialog>(id); }

int32_t CurrentLanguage() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->languageId() : 0;
}

}  // namespace

void LanguageLabelBase::Awake() {
  text = gameObject().GetComponent<platform::RichText>();
  textUI = gameObject().GetComponent<platform::Text>();
}

void LanguageUI::ChangeLanguage() {
  std::string shown;
  if (auto dialog = DialogAt(dialogId)) shown = std::string(dialog->GetName(CurrentLanguage()));
  if (platform::RichText* rich = text.get()) rich->SetText(shown);
  if (platform::Text* plain = textUI.get()) plain->SetText(shown);
}

void LanguageUI::ChangeDialog(int32_t dialogID) {
  dialogId = dialogID;
  ChangeLanguage();
}

// The plain text is filled only while a UI runs, as the template expects; a negative number shows
// nothing (it would index before the table).
void LanguageUIDes::ChangeLanguage() {
  auto dialog = DialogAt(dialogId);
  std::string description = dialog ? std::string(dialog->GetDescription(CurrentLanguage())) : std::string();
  if (platform::RichText* rich = text.get()) rich->SetText(description);
  if (platform::Text* plain = textUI.get())
    plain->SetText(platform::Service<IUIManager>::Get() ? description : std::string());
}
