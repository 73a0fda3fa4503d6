/*
 * Writes one status line, chosen by infoType and rebuilt from current values at each refresh.
 * OnRefresh hands over to one method per kind; they share stringBuilder_, so each must clear or
 * overwrite it before appending. A method that lacks something it cannot do without returns early
 * and leaves the old text standing. Only the map position and quit lines switch the parent object
 * on and off, through ShowParent.
 */
#include "hud/framework/HUDInfoElement.h"

#include <algorithm>

#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkTime.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"

using KDR::Numeric::AppendD;
using KDR::Numeric::FormatText;

namespace {

// Answers false when there is no UI manager or no HUD window, so the map position stays visible in
// those cases.
bool HudIsInMatch() {
  UIManager* ui = UIManager::instance();
  IHudWindow* hud = ui ? ui->FindViewWith<IHudWindow>() : nullptr;
  return hud && hud->IsInMatch();
}

}  // namespace

HUDInfoElement::PingReading HUDInfoElement::ReadPing(double roundTripSeconds) {
  const int32_t raw = KDR::Numeric::ToInt32(roundTripSeconds * 1000.0);
  PingReading reading;
  // The colour limits below apply to this figure and not to the raw one: 300 ms shows 250 in
  // white, 399 shows 299 and is still white, 400 shows 300 in yellow, and 1000 shows 600 in red.
  reading.shownMs = raw <= 200 ? raw : 200 + (raw - 200) / 2;
  if (reading.shownMs <= 149)
    reading.color = {0, 1, 0, 1};
  else if (reading.shownMs <= 299)
    reading.color = {1, 1, 1, 1};
  else if (reading.shownMs <= 599)
    reading.color = {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  else
    reading.color = {1, 0, 0, 1};
  return reading;
}

void HUDInfoElement::OnInitialize() {
  elementType = HUDElementType::InfoDisplay;
  stringBuilder_.reserve(32);
  HUDLogger::Log("Info", FormatText("Info element '{0}' initialized (type={1})", elementId, infoType));
}

void HUDInfoElement::OnRefresh() {
  switch (infoType) {
    case InfoDisplayType::Ping: RefreshPing(); break;
    case InfoDisplayType::RegionTime: RefreshRegionTime(); break;
    case InfoDisplayType::MapPosition: RefreshMapPosition(); break;
    case InfoDisplayType::QuitProgress: RefreshQuitProgress(); break;
  }
}

void HUDInfoElement::RefreshPing() {
  platform::Text* text = displayText.get();
  if (!text) return;
  const PingReading reading = ReadPing(platform::NetworkTime::rtt());
  stringBuilder_.clear();
  AppendD(stringBuilder_, reading.shownMs);
  stringBuilder_ += "ms";
  text->SetText(stringBuilder_);
  text->SetColor(reading.color);
}

void HUDInfoElement::RefreshRegionTime() {
  platform::Text* text = displayText.get();
  KDR::DataModels::BaseModels::IDataHub* hub = BattleMgr();
  if (!text || !hub) return;
  // The offset is in hours and is taken off the hub's time: with an offset of 7, 10:00:05 becomes
  // 03:00:05.
  const platform::DateTime t = hub->CurrentTime().AddHours(-static_cast<double>(hub->serverOffsetTime()));
  const ISession* session = platform::Service<ISession>::Get();
  const std::string regionId = session ? session->activeRegionId() : std::string();
  stringBuilder_.clear();
  stringBuilder_ += '[';
  stringBuilder_ += regionId.empty() ? "??" : regionId;
  stringBuilder_ += "] ";
  AppendD(stringBuilder_, t.Hour(), 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, t.Minute(), 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, t.Second(), 2);
  text->SetText(stringBuilder_);
}

void HUDInfoElement::RefreshMapPosition() {
  if (!MyCharacter()) return;
  if (HudIsInMatch()) {
    ShowParent(false);
    return;
  }
  if (platform::Text* text = displayText.get()) {
    const ISession* session = platform::Service<ISession>::Get();
    // Without a session the position falls back to a default vector, and the line is still written
    // and shown.
    const platform::Vector2 position = session ? session->GetPlayerBodyPosition() : platform::Vector2{};
    stringBuilder_.clear();
    AppendD(stringBuilder_, KDR::Numeric::RoundToInt(position.x));
    stringBuilder_ += ',';
    AppendD(stringBuilder_, KDR::Numeric::RoundToInt(position.y));
    text->SetText(stringBuilder_);
  }
  ShowParent(true);
}

void HUDInfoElement::RefreshQuitProgress() {
  const ILocalPlayer* player = MyCharacter();
  platform::Text* text = displayText.get();
  if (!player || !text) return;
  if (!player->isQuiting()) {
    ShowParent(false);
    return;
  }
  KDR::DataModels::BaseModels::IDataHub* hub = BattleMgr();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config) return;  // the quit time is a tuning value: nothing to count against yet
  const float maxTimeQuit = config->maxTimeQuit;
  // Keeps the result between 0 and maxTimeQuit: with a maximum of 10, a timeQuit of 3 leaves 7, 12
  // leaves 0, and -1 leaves 10.
  const float left = std::max(0.0f, std::min(maxTimeQuit - player->timeQuit(), maxTimeQuit));
  stringBuilder_ = UIManager::GetDialog(97);
  stringBuilder_ += ' ';
  AppendD(stringBuilder_, KDR::Numeric::ToInt32(left));
  stringBuilder_ += UIManager::GetDialog(98);
  text->SetText(stringBuilder_);
  ShowParent(true);
}

void HUDInfoElement::ShowParent(bool visible) {
  platform::GameObject* parent = parentObject ? parentObject.get() : &gameObject();
  // Comparing first means a refresh that changes nothing does not call SetActive again.
  if (parent->activeSelf() != visible) parent->SetActive(visible);
}
