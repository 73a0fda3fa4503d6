#include "uiscene/LoginServerList.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/LoginView.h"
#include "ui/widgets/ServerUI.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace login_server_list {

void AddServerList(LoginView& login) {
  using platform::UIBuilder;
  using At = platform::RectPlacement;
  platform::GameObject& go = login.gameObject();
  // Over the login panel: the chosen region, the filter switch and the list the view fills.
  platform::GameObject& panel = UIBuilder::CreateRect("ServerList", &go, At::At({0, 620}, {640, 520}))->gameObject();
  login.serverRegionText = UIBuilder::CreateText("Region", &panel, "", At::At({0, 220}, {640, 70}), 36);
  platform::Button* filter = UIBuilder::CreateButton("ShowServer", &panel, At::At({0, 140}, {640, 80}), " ");
  login.showServerDialog = filter->GetComponentInChildren<platform::Text>(true);
  BindToWindow(filter->onClick, login, &LoginView::OnClickButtonShowServer);
  platform::GameObject& list = UIBuilder::CreateRect("Servers", &panel, At::At({0, -100}, {640, 380}))->gameObject();
  auto* column = list.AddComponent<platform::VerticalLayoutGroup>();
  column->SetSpacing(10);
  column->SetChildAlignment(platform::TextAnchor::UpperCenter);
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);
  // The template the view copies a region's button from (its parent holds the list).
  ServerUI* item = ServerUI::Create(&list);
  item->gameObject().SetActive(false);
  login.serverItemTemplate = item;
  for (platform::Text* text : panel.GetComponentsInChildren<platform::Text>(true))
    text->SetColor(platform::Color(0.2f, 0.2f, 0.2f, 1));
  login.serverRegionText->SetColor(platform::Color::white());
}

}  // namespace login_server_list
