/*
 * Fills one entry of a siege unit list with an icon, a title and two click actions, and makes
 * copies of such an entry from a template. OnLoadDataUI stores the id, the help page and the
 * callbacks and then binds the buttons, so a later click works from the members. Bind and Unbind
 * work as a pair around the two listener ids, and OnDestroy ends with Unbind.
 */
#include "clans/ui/SiegeUnitUI.h"

#include <utility>

#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace BM = KDR::DataModels::BaseModels;

void SiegeUnitUI::OnLoadDataUI(int32_t id, HelpPage help, std::function<void(int32_t)> select,
                               std::function<void(const HelpPage&)> showHelp) {
  itemId = id;
  helpData = std::move(help);
  onSelect = std::move(select);
  onHelp = std::move(showHelp);
  // Must follow the assignments above: Bind reads helpData to show or hide the help button.
  Bind();
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(itemId);
  if (card) {
    if (platform::Image* image = icon.get())
      if (UIManager* ui = UIManager::instance()) image->SetSprite(ui->GetItemIcon(itemId, BM::RareType::Common));
    const IUIManager* ui = platform::Service<IUIManager>::Get();
    if (platform::Text* text = title.get()) text->SetText(card->GetDescription(ui ? ui->languageId() : 0).str());
    return;
  }
  // An id without a card gets the default icon and an empty title, so a reused entry does not keep
  // the look of its previous unit. The buttons stay bound.
  if (platform::Image* image = icon.get())
    if (const UIResourceDatabase* db = UIRes::DB()) image->SetSprite(db->defaultIcon);
  if (platform::Text* text = title.get()) text->SetText(std::string());
}

void SiegeUnitUI::Bind() {
  // Removes the listeners of an earlier load; without this, loading an entry twice would make one
  // click call onSelect twice.
  Unbind();
  if (TabButtonUI* button = buttonUI.get())
    if (platform::Button* b = button->uiButton.get())
      selectListener_ = b->onClick.AddListener([this] { OnClickSelect(); });
  if (platform::Button* help = helpButton.get()) {
    help->gameObject().SetActive(helpData != nullptr);
    helpListener_ = help->onClick.AddListener([this] { OnClickHelp(); });
  }
}

void SiegeUnitUI::Unbind() {
  if (TabButtonUI* button = buttonUI.get())
    if (platform::Button* b = button->uiButton.get(); b && selectListener_) b->onClick.RemoveListener(selectListener_);
  if (platform::Button* help = helpButton.get(); help && helpListener_) help->onClick.RemoveListener(helpListener_);
  // Cleared ids make a repeated Unbind remove nothing.
  selectListener_ = {};
  helpListener_ = {};
}

void SiegeUnitUI::OnClickSelect() {
  if (onSelect) onSelect(itemId);
}

void SiegeUnitUI::OnClickHelp() {
  if (helpData && onHelp) onHelp(helpData);
}

void SiegeUnitUI::OnDestroy() { Unbind(); }

namespace {

// The forge's picker makes its entries as copies of one template.
platform::Component* CopySiegeUnitUI(const platform::Component& original, platform::GameObject& target,
                                     platform::CloneMap& map) {
  const auto& from = static_cast<const SiegeUnitUI&>(original);
  auto* copy = target.AddComponent<SiegeUnitUI>();
  // The callbacks and listener ids are not copied, so the copy needs its own OnLoadDataUI before a
  // click does anything.
  copy->itemId = from.itemId;
  copy->helpData = from.helpData;
  const platform::Ref<SiegeUnitUI> self(copy);
  const SiegeUnitUI* source = &from;
  // The widget references are set in a later step, through the map. The copy is looked up again
  // there because it may be gone by then.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    SiegeUnitUI* c = self.get();
    if (!c) return;
    c->buttonUI = m.CopyOrSelf(source->buttonUI.get());
    c->title = m.CopyOrSelf(source->title.get());
    c->icon = m.CopyOrSelf(source->icon.get());
    c->helpButton = m.CopyOrSelf(source->helpButton.get());
  });
  return copy;
}

// The variable exists for its initializer, which registers the copier during static
// initialization.
[[maybe_unused]] const bool kSiegeUnitUICopies =
    platform::ComponentCopies::Register(typeid(SiegeUnitUI), &CopySiegeUnitUI);

}  // namespace
