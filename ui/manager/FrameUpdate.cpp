/*
 * Runs the UI manager's work for one frame once its initialisation is complete. Update passes
 * control to the views first, then to the timers, the connection check, the touch handling and the
 * orientation check. The timers add up delta time, and the time field is also the clock against
 * which a recent UI click is measured. A short, still tap that the world does not take ends the
 * frame early.
 */
#include "ui/manager/FrameUpdate.h"

#include "core/storage/LocalPrefKeys.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ViewShown.h"
#include "ui/manager/LocalOptions.h"
#include "ui/manager/ViewRegistry.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IRateUsWindow.h"
#include "ui/ports/IWorldView.h"

namespace {
struct CameraSize {
  float orthographicSizeDefault = 11;
};

float& OrthographicSize() {
  static const platform::ContextLocal<CameraSize> size;
  return size.Get().orthographicSizeDefault;
}
}  // namespace

float FrameUpdate::OrthographicSizeDefault() { return OrthographicSize(); }

void FrameUpdate::Update() {
  if (!m_.InitializedComplete()) return;
  const std::vector<platform::Ref<BaseView>>& updateViews = m_.UpdateViews();
  // The size is read again on each pass and the entry is fetched by index, so an update that adds
  // or removes views does not leave a stale iterator.
  for (std::size_t i = 0; i < updateViews.size(); ++i)
    if (BaseView* view = updateViews[i].get()) view->UpdateInternal();
  m_.UpdateVillageBuildButton(platform::Time::deltaTime());
  m_.UpdateTrapRepairButton();

  const float dt = platform::Time::deltaTime();
  time += dt;

  timeCheckInternet += dt;
  // With timeOut at 1 the check runs when more than 2 seconds have gathered, then counting starts
  // again from 0.
  if (timeCheckInternet > static_cast<float>(timeOut + 1)) {
    timeCheckInternet = 0;
    CheckInternet();
  }

  UpdateRatePrompt(dt);

  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const ISession* session = platform::Service<ISession>::Get();
  // Applies only after a character was loaded, so being offline before that does not trigger a
  // reload. A missing session counts as not connected.
  if (hub && hub->IsCharacterLoaded() && !(session && session->IsClientConnected())) m_.Reload();

  bool stopped = false;
  HandleTouch(dt, stopped);
  // An orientation change is not lost here: lastScreenOrientation still differs, so a later frame
  // picks it up.
  if (stopped) return;

  IDevice* device = platform::Service<IDevice>::Get();
  if (device && device->orientation() != lastScreenOrientation) SetUpScreenOrientation();
}

// Sets the stored default size, the camera and the map together, in that order, so the map reloads
// with the new size in place. The orientation is remembered last, which stops Update from calling
// this again until the device turns. Without a device, portrait is assumed.
void FrameUpdate::SetUpScreenOrientation() {
  IDevice* device = platform::Service<IDevice>::Get();
  const ScreenOrientation orientation = device ? device->orientation() : ScreenOrientation::Portrait;
  const bool portrait =
      orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  const float size = portrait ? 11.0f : 5.0f;
  OrthographicSize() = size;
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get()) camera->SetOrthographicSize(size);
  if (IWorldView* map = platform::Service<IWorldView>::Get()) map->ReloadMap();
  lastScreenOrientation = orientation;
}

void FrameUpdate::CheckInternet() {
  IDevice* device = platform::Service<IDevice>::Get();
  // Without a device service the network counts as reachable, so no notice is raised and the
  // session is not ended.
  IsHaveInternet(!device || device->IsNetworkReachable());
}

void FrameUpdate::IsHaveInternet(bool result) {
  if (result) return;
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify(UIManager::GetDialog(537), nullptr, nullptr);
  if (ISession* session = platform::Service<ISession>::Get()) session->EndQuitClient();
}

// The wait keeps growing until it exceeds the session's threshold while the player stands in a
// village zone. With a threshold of 600, a player who reaches 700 outside a village gets the
// prompt on entering one. Once the RateUs key exists nothing opens.
void FrameUpdate::UpdateRatePrompt(float dt) {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  const float threshold = session ? session->rateUsTime() : 0;
  if (rateUsTime <= threshold || !player || !player->IsInVillageZone()) {
    rateUsTime += dt;
    return;
  }
  if (!LocalPrefKeys::RateUs().Exists()) {
    rateUsTime = 0;
    m_.OpenViewWith<IRateUsWindow>();
  }
}

// Follows one press from down to up. A tap is a release within 0.5 seconds and less than 0.3 from
// where the press began; a longer or wider one is dropped without asking the world.
void FrameUpdate::HandleTouch(float dt, bool& stopped) {
  IDevice* pointer = platform::Service<IDevice>::Get();
  if (!pointer) return;
  if (pointer->GetPrimaryDown()) {
    timeMouseDown = 0;
    isMouseDown = true;
    mouseDownPos = pointer->pointerPosition();
  }
  if (!isMouseDown) return;
  timeMouseDown += dt;
  if (!pointer->GetPrimaryUp()) return;
  isMouseDown = false;
  const platform::Vector2 up = pointer->pointerPosition();
  if (platform::Vector2::Distance(up, mouseDownPos) < 0.3f && timeMouseDown <= threshHoldMouseDown &&
      !HandleWorldTap(up)) {
    stopped = true;
    return;
  }
  timeMouseDown = 0;
}

// Returns true when the world took the tap or no handler is registered. The checks run from the
// menu panel and shown windows to a UI click within the last 0.1 seconds, so that a tap meant for
// the UI does not also reach the world.
bool FrameUpdate::HandleWorldTap(platform::Vector2 screenPoint) {
  if (IHudWindow* hud = m_.FindViewWith<IHudWindow>(); hud && hud->IsMenuPanelOpen()) return false;
  for (const auto& ref : m_.Views()) {
    BaseView* view = ref.get();
    // Default views and views flagged with isBlockManagerRayscast do not hold the tap back.
    if (view && !view->isBlockManagerRayscast && !view->IsDefaultView() && IsShown(*view)) return false;
  }
  if (time - lastTimeClickUI < 0.1f) return false;
  PlayerLocalSetting* setting = m_.playerSetting();
  if (!setting) return false;
  if (setting->IsBlockOtherPlayerClick() && setting->IsBlockBuildingClick()) return false;
  ICharacterObjects* handler = platform::Service<ICharacterObjects>::Get();
  return !handler ||
         handler->OnWorldTap(screenPoint, setting->IsBlockOtherPlayerClick(), setting->IsBlockBuildingClick());
}
