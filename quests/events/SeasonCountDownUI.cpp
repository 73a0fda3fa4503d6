/*
 * Gathers frame time until a second has passed, then works out the season's remaining time from
 * the hub and splits it over two text fields. Without a hub or a server config the old texts stay
 * as they are.
 */
#include "quests/events/SeasonCountDownUI.h"

#include <string>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/HelpView.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/UIManager.h"

void SeasonCountDownUI::Update() {
  timer += platform::Time::deltaTime();
  if (timer < 1.0f) return;
  // The excess over one second is dropped, so after reaching 1.3 seconds the next write is still a
  // full second away.
  timer = 0;
  UpdateTime();
}

void SeasonCountDownUI::UpdateTime() {
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (!config) return;
  // The server's calendar: the aligned clock less the server's hour offset.
  const platform::DateTime now = hub->CurrentTime() - platform::TimeSpan::FromHours(hub->serverOffsetTime());
  const platform::TimeSpan remaining =
      KDR::DataModel::Utils::DataUtils::StringToTime(config->endSeasonDate.str()) - now;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // Without a UI manager the labels are empty, yet the numbers are still written.
  const auto dialog = [ui](int32_t id) { return ui ? ui->GetDialog(id) : std::string(); };
  if (timeWithoutSeconds)
    timeWithoutSeconds->SetText(dialog(kTimeLeftDialog) + " : " + std::to_string(remaining.Days()) + " " +
                                dialog(kDayDialog) + " " +
                                KDR::Numeric::FormatText("{0:D2}:{1:D2}", remaining.Hours(), remaining.Minutes()));
  if (!secondsText) return;
  // Emptied first, so that nothing stale remains when the seconds are turned off.
  secondsText->SetText("");
  if (haveSeconds) secondsText->SetText(KDR::Numeric::FormatText(":{0:D2}", remaining.Seconds()));
}

void SeasonCountDownUI::OnClickHelp() {
  if (UIManager* ui = UIManager::instance())
    if (HelpView* help = ui->FindView<HelpView>()) help->OnClickHelpSeason();
}
