/*
 * Lets the player tap a clan pet egg open and shows the pet that hatches. The egg brings a row of
 * state sprites; each tap uses one up, and the last sends the request, plays the hatch animation
 * and eases the preview camera back. The answer and the camera's return can come in either order,
 * so each is kept in a member and the later one reveals the pet, while a refusal waits in a
 * coroutine before its notice. OnLoadDataUI has to run before LoadDataForwarView, because it
 * clears the sprites and the tap count that the latter sets.
 */
#include "clans/ui/HatchPetView.h"

#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "clans/protocol/ClanPetStableCommands.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/ErrorCode.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/RectTransform.h"
#include "ui/UIEffectPool.h"
#include "ui/UIElementHost.h"
#include "ui/assets/AssetManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Where the hand appears beside the egg.
constexpr platform::Vector2 kHandTapOffset{100, 60};

// Null while there is no local player object, or when it carries no PlayerBehavior.
PlayerBehavior* HatchLocalPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

void SetShown(platform::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// Works on the buttons found by CachingUIElementType, which therefore has to run first; a button
// still missing now gets no listener.
platform::Routine HatchPetView::OnInitialize() {
  if (TabButtonUI* button = continueButtonUI.get())
    if (platform::Button* b = button->uiButton.get()) b->onClick.AddListener([this] { Close(); });
  if (TabButtonUI* button = tapButtonUI.get())
    if (platform::Button* b = button->uiButton.get()) b->onClick.AddListener([this] { OnTap(); });
  if (IPreviewCharacterUi* preview = Preview()) preview->Initialize(IPreviewCharacterUi::kHatchPetLab);
  return BaseView::OnInitialize();
}

void HatchPetView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  tapTitle = host->FindText(UIElementType::Tap);
  continueButtonUI = host->FindButtonUI(UIElementType::Close);
  tapButtonUI = host->FindButtonUI(UIElementType::Tap);
  uiGlow = host->FindSceneObject(UIElementType::Glow);
  eggSprite = host->FindImage(UIElementType::Egg);
  eggGO = host->FindSceneObject(UIElementType::Egg);
  if (platform::Image* egg = eggSprite.get()) {
    eggAnimator = egg->gameObject().GetComponent<platform::Animator>();
    // The pose at this moment counts as the egg's rest pose. OnTap puts it back once it has
    // stopped the animator.
    eggDefaultLocalPosition = egg->transform().localPosition();
    eggDefaultLocalScale = egg->transform().localScale();
    eggDefaultLocalRotation = egg->transform().localRotation;
  }
}

void HatchPetView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  eggStateSprites.clear();
  hasTapped = false;
  hatchAnimationRunning = false;
  // Holds only until LoadEggStateSprites sets the real count. Until then taps do nothing, because
  // the sprite list is empty.
  tapCount = kDefaultTaps;
  pendingHatchedPet = nullptr;
  pendingHatchFailure = false;
  hatchCameraResetCompleted = false;
  if (platform::Animator* animator = eggAnimator.get()) animator->SetEnabled(true);
  // White undoes the black that spent taps left on the markers.
  for (const auto& marker : tapCountImgs)
    if (platform::Image* image = marker.get()) image->SetColor(platform::Color::white());
  if (platform::Text* title = tapTitle.get()) SetShown(&title->gameObject(), true);
  if (TabButtonUI* button = continueButtonUI.get()) SetShown(&button->gameObject(), false);
  SetShown(uiGlow.get(), false);
  SetEggShown(false);
  if (IPreviewCharacterUi* preview = Preview()) preview->SetHatchGlow(false);
  gameObject().SetActive(true);
}

// The building and the egg are kept for the request of the last tap; the building's user name also
// serves to match the answer.
void HatchPetView::LoadDataForwarView(PlayerBehavior* building, EquipmentPtr equipment) {
  buildingCache = building;
  equipmentCache = std::move(equipment);
  LoadEggStateSprites(equipmentCache);
}

// Collects the sprites by name up to the first miss. For a card named "egg" it tries egg, egg_1,
// egg_2 and so on; if egg_3 is missing, three sprites are kept and three taps are needed. A gap in
// the numbering ends the row.
void HatchPetView::LoadEggStateSprites(const EquipmentPtr& equipment) {
  eggStateSprites.clear();
  AssetManager* assets = AssetManager::instance();
  if (!ClanPetStableHelper::IsEgg(equipment.get()) || !assets) return;
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(equipment->itemId);
  if (!card) return;
  const std::string base = card->GetName(0).str();
  for (int32_t i = 0;; ++i) {
    std::string name = base;
    if (i > 0) {
      name += "_";
      name += std::to_string(i);
    }
    // Filled by the callback and read right after the call, so the loader has to call back before
    // it returns.
    platform::SpriteRef found;
    // Names from the card are looked up in the asset registry only.
    assets->LoadSpriteWithOutDefault(name, [&found](const platform::SpriteRef& sprite) { found = sprite; });
    // The loop has no upper limit and ends here, so the lookup must not put a default sprite in
    // place of a missing one.
    if (!found) break;
    eggStateSprites.push_back(std::move(found));
  }
  tapCount = static_cast<int32_t>(eggStateSprites.size());
  if (eggStateSprites.empty()) return;
  if (platform::Image* egg = eggSprite.get()) egg->SetSprite(eggStateSprites.front());
  SetEggShown(true);
}

void HatchPetView::OnTap() {
  // After the last tap the count stays at 0, so further taps stop here and the request is not sent
  // twice.
  if (tapCount <= 0 || eggStateSprites.empty()) return;
  platform::Image* egg = eggSprite.get();
  if (egg)
    if (platform::GameObject* parent = egg->gameObject().parent())
      if (platform::RectTransform* rect = platform::RectTransform::Of(parent)) {
        const platform::RectTransform* own = platform::RectTransform::Of(egg->gameObject());
        // The hand is placed in the parent's space: an egg at (20, -10) gets it at (120, 50).
        const platform::Vector2 at = own ? own->anchoredPosition() : platform::Vector2{};
        UIEffectPool::SpawnHandTap(rect, {at.x + kHandTapOffset.x, at.y + kHandTapOffset.y});
      }
  // A running animator would go on moving the egg. The first tap stops it and restores the rest
  // pose, so the egg does not freeze halfway through a movement.
  if (!hasTapped) {
    hasTapped = true;
    if (platform::Animator* animator = eggAnimator.get()) animator->SetEnabled(false);
    if (egg) {
      egg->transform().SetLocalPosition(eggDefaultLocalPosition);
      egg->transform().SetLocalScale(eggDefaultLocalScale);
      egg->transform().localRotation = eggDefaultLocalRotation;
    }
  }
  // With three sprites and three markers, the first tap leaves 2, blackens marker 2 and shows
  // sprite 1; the second leaves 1, blackens marker 1 and shows sprite 2; the third leaves 0,
  // blackens marker 0 and starts the hatch.
  --tapCount;
  if (tapCount >= 0 && static_cast<std::size_t>(tapCount) < tapCountImgs.size())
    if (platform::Image* marker = tapCountImgs[static_cast<std::size_t>(tapCount)].get())
      marker->SetColor(platform::Color::black());
  if (tapCount > 0) {
    const std::size_t index = eggStateSprites.size() - static_cast<std::size_t>(tapCount);
    if (egg && index < eggStateSprites.size()) egg->SetSprite(eggStateSprites[index]);
    return;
  }
  RequestHatchPet();
  // Must come before the camera step: without a preview that step completes within this call and
  // clears the flag again.
  hatchAnimationRunning = true;
  SetEggShown(true);
  if (platform::Animator* animator = eggAnimator.get()) {
    animator->SetEnabled(true);
    animator->Play(kHatchState, 0, 0);
  }
  platform::Ref<HatchPetView> self(this);
  if (IPreviewCharacterUi* preview = Preview())
    preview->PlayHatchCameraReset([self] {
      if (HatchPetView* view = self.get()) view->OnHatchCameraResetCompleted();
    });
  else
    OnHatchCameraResetCompleted();  // no camera to ease back
  if (platform::Text* title = tapTitle.get()) SetShown(&title->gameObject(), false);
  // Shown without waiting for the answer, so the window can be closed even if none comes.
  if (TabButtonUI* button = continueButtonUI.get()) SetShown(&button->gameObject(), true);
}

void HatchPetView::RequestHatchPet() {
  PlayerBehavior* building = buildingCache.get();
  if (!building || !equipmentCache) return;
  PlayerBehavior* local = HatchLocalPlayer();
  ISession* session = platform::Service<ISession>::Get();
  if (!local || !session) {
    BattleManagerLog::Log(BM::GameLogType::Warning, "[HatchPetView] no local player: the hatch is not asked");
    return;
  }
  ClanPetStableCommands::RequestHatchClanPetEgg(*local, building->GetUserName(), equipmentCache->id.str(),
                                                session->GetApiToken());
}

// Takes only hatch answers for the building on show, and only while the window is open.
void HatchPetView::HandleHatchPetResponse(const ClanPetStableResponse& response) {
  const PlayerBehavior* building = buildingCache.get();
  if (!IsOpen() || response.Type != BM::ClanPetStableResponseType::HatchEgg || !building ||
      building->GetUserName() != response.BuildingId.str())
    return;
  if (response.ErrorCode == BM::ErrorCode::NotEnoughStandardPointRequire) {
    pendingHatchFailure = true;
    pendingHatchedPet = nullptr;
    SetEggShown(true);
    if (IPreviewCharacterUi* preview = Preview()) preview->SetHatchGlow(false);
    // One coroutine is enough: a repeated refusal while it runs only sets the flag again.
    if (!failedHatchCompletionCO.IsRunning()) failedHatchCompletionCO = StartCoroutine(CompleteFailedHatchCO());
    return;
  }
  if (response.ErrorCode != BM::ErrorCode::Success || !response.HatchedPet) return;
  pendingHatchedPet = response.HatchedPet;
  // While the camera is still moving the pet is just stored, and OnHatchCameraResetCompleted shows
  // it.
  if (!hatchAnimationRunning) ShowHatchedPet();
}

// Ends both waits: a pet already received is shown now, and the failure coroutine sees the flag
// when it next resumes.
void HatchPetView::OnHatchCameraResetCompleted() {
  hatchAnimationRunning = false;
  hatchCameraResetCompleted = true;
  if (pendingHatchedPet) ShowHatchedPet();
}

// Takes the pending pet out of its member, so another call without a new answer does nothing.
void HatchPetView::ShowHatchedPet() {
  if (!pendingHatchedPet) return;
  EquipmentPtr pet = std::move(pendingHatchedPet);
  pendingHatchedPet = nullptr;
  SetEggShown(false);
  if (IPreviewCharacterUi* preview = Preview()) {
    preview->LoadPetBody(pet);
    preview->SetHatchGlow(true);
  }
}

platform::Routine HatchPetView::CompleteFailedHatchCO() {
  const int32_t hatch = platform::Animator::StringToHash(kHatchState);
  for (;;) {
    // Read again on each pass, since the animator may go away between two frames. A missing or
    // disabled one ends the wait, as its time would never reach 1, the end of one full play.
    platform::Animator* animator = eggAnimator.get();
    if (!animator || !animator->enabled() ||
        (animator->currentStateHash() == hatch && animator->normalizedTime() >= 1.0f))
      break;
    co_yield nullptr;
  }
  // Stopped before the sprite is set, so the animation cannot overwrite it; the egg then stays in
  // its last state.
  if (platform::Animator* animator = eggAnimator.get()) animator->SetEnabled(false);
  if (platform::Image* egg = eggSprite.get(); egg && !eggStateSprites.empty()) egg->SetSprite(eggStateSprites.back());
  while (!hatchCameraResetCompleted) co_yield nullptr;
  ShowHatchFailure();
  failedHatchCompletionCO = {};
}

void HatchPetView::ShowHatchFailure() {
  if (!pendingHatchFailure) return;
  // Cleared before the notice goes out, so one refusal raises one notice.
  pendingHatchFailure = false;
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->NotifyErrorCode(BM::ErrorCode::NotEnoughStandardPointRequire, nullptr);
}

void HatchPetView::OnClosed() {
  // Stopped first, so a failure still waiting cannot raise its notice after the window has closed.
  if (failedHatchCompletionCO) StopCoroutine(failedHatchCompletionCO);
  failedHatchCompletionCO = {};
  eggStateSprites.clear();
  pendingHatchedPet = nullptr;
  pendingHatchFailure = false;
  hatchCameraResetCompleted = false;
  hatchAnimationRunning = false;
  SetEggShown(false);
  if (IPreviewCharacterUi* preview = Preview()) {
    preview->SetHatchGlow(false);
    preview->Clear();
  }
  BaseView::OnClosed();
  gameObject().SetActive(false);
}

void HatchPetView::SetEggShown(bool shown) { SetShown(eggGO.get(), shown); }
