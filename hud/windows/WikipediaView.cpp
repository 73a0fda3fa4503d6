/*
 * Shows a help page whose texts come from the UI manager by dialog id, with a separate lookup for
 * mobs. The widgets are reset first, then filled, and the neighbouring windows are closed before
 * the base load step. RestoreAfterClose loads those windows again.
 */
#include "hud/windows/WikipediaView.h"

#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/AssetSprite.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IHUDView.h"

namespace {

// The main HUD and the character window, which make room for the page.
std::vector<BaseView*> WikipediaNeighbours() {
  // Looked up on each call, so no window pointers are kept between opening and closing; windows
  // that are not found are left out.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return {};
  std::vector<BaseView*> out;
  if (auto* hud = dynamic_cast<BaseView*>(ui->FindViewWith<IHudWindow>())) out.push_back(hud);
  if (auto* character = dynamic_cast<BaseView*>(ui->FindViewWith<ICharacterWindow>())) out.push_back(character);
  return out;
}

void SetWikipediaText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void WikipediaView::OnLoadDataUI(BaseViewParamRef param) {
  // A clear icon and placeholder texts keep the previous page from showing if the data or UI
  // manager is missing.
  if (platform::Image* icon = icon_.get()) icon->SetColor(platform::Color::clear());
  SetWikipediaText(title_, kPlaceholder);
  SetWikipediaText(description_, kPlaceholder);
  if (!data) {
    BaseView::OnLoadDataUI(std::move(param));
    platform::Debug::LogError("WikiView: Data Null!");
    return;
  }
  std::pair<std::string, std::string> texts;
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    texts = data->wikiType == WikiType::Mob ? ui->GetFullDialogMob(data->dialogId) : ui->GetFullDialog(data->dialogId);
  SetWikipediaText(title_, texts.first);
  SetWikipediaText(description_, texts.second);
  if (platform::Image* icon = icon_.get()) {
    platform::SpriteRef picture = data->icon;
    // A mob's page without a picture of its own shows the mob's icon, as its guide does.
    if (!picture && data->wikiType == WikiType::Mob) {
      const auto* cards = platform::Service<KDR::DataModels::BaseModels::IDataHolder>::Get();
      // A mob page's dialog id also serves as its card id, and the sprite name is built from the
      // card's name: "Wolf" would ask for "Wolf Icon".
      if (const auto card = cards ? cards->GetCard(data->dialogId) : nullptr)
        picture = hudfeature::AssetSprite(card->GetName(0).str() + " Icon");
    }
    icon->SetSprite(picture);
    icon->SetColor(platform::Color::white());
  }
  // Done only when opened on its own, matching OnClosed, which calls RestoreAfterClose only in
  // that case.
  if (!isNavigation)
    for (BaseView* view : WikipediaNeighbours()) view->Close();
  BaseView::OnLoadDataUI(std::move(param));
}

void WikipediaView::RestoreAfterClose() {
  for (BaseView* view : WikipediaNeighbours()) view->Load();
}
