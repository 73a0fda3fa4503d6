#include "uiscene/LoginServerList.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/LoginView.h"
#include "ui/widgets/ServerUI.h"
#include "uiscene/WindowParts.h"

namespace login_server_list {

void AddServerList(LoginView& login) {
  using platform::UIBuilder;
  // In the login panel, where the login's table places them: the chosen region, the filter switch
  // and the list the view fills.
  platform::GameObject* panel = login.panelLogin.get();
  if (!panel) panel = &login.gameObject();
  login.serverRegionText = UIBuilder::CreateText("Region", panel, "");
  platform::Button* filter = WindowParts::MakeButton("ShowServer", *panel);
  login.showServerDialog = filter->GetComponentInChildren<platform::Text>(true);
  BindToWindow(filter->onClick, login, &LoginView::OnClickButtonShowServer);
  platform::GameObject& list = UIBuilder::CreateRect("Servers", panel)->gameObject();
  // The template the view copies a region's button from (its parent holds the list).
  ServerUI* item = ServerUI::Create(&list);
  item->gameObject().SetActive(false);
  login.serverItemTemplate = item;
}

}  // namespace login_server_list
