/*
 * Runs the identity form of an account: fills it from the session's account record, checks what
 * the player typed, and sends identity, phone and e-mail requests through the local player.
 * OnLoadDataUI opens the view with its canvas disabled, LoadingRoutine waits for the account data,
 * and ApplyAccountRecord fills the fields and shows them. SetIdentityChanged, SetPhoneVerified and
 * SetEmailVerified then take the outcomes of the requests. cacheIdentityInfo and isIdentityChanged
 * outlive a closing and decide which record the next opening shows. While forcePhoneRequired is
 * set, the player gets a quit button in place of cancel and close.
 */
#include "session/AccountIdentityView.h"

#include <algorithm>
#include <cctype>

#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/Culture.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientCurrencyManager.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IPinWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::LoginType;

namespace {

void Notice(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId);
}

// Declining does nothing. Without a notice manager onOk is not run either, so no guarded action
// happens unasked.
void Confirm(int32_t dialogId, std::function<void()> onOk) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId, std::move(onOk), [] {});
}

std::string TextOf(const platform::InputField* field) { return field ? field->text() : std::string(); }

// Filling a field from code must not look like typing, so the change listeners are not told.
void SetField(platform::InputField* field, std::string_view value) {
  if (field) field->SetTextWithoutNotify(value);
}

// A field that was not found counts as blank, so a form that lacks a required field cannot be
// confirmed.
bool Blank(const platform::InputField* field) { return !field || KDR::Culture::Trim(field->text()).empty(); }

void Show(TabButtonUI* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

void Show(platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsLeap(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ParseExact tests it before it calls.
int32_t DaysIn(int32_t month, int32_t year) {
  static constexpr int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// One date part against "d" (1 or 2 digits), "dd" (2), "M", "MM" or "yyyy" (4).
std::optional<int32_t> Part(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
  // The length limit also keeps the sum below within int32_t: at most four digits are asked for.
  if (text.size() < minDigits || text.size() > maxDigits || !AllDigits(text)) return std::nullopt;
  int32_t value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

std::optional<AccountIdentityView::Date> ParseExact(std::string_view text, bool twoDigitDayMonth) {
  const std::size_t first = text.find('/');
  // Without a first slash the second is npos as well, so one test turns away text with no slash or
  // one. A third slash is refused too.
  const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
  if (second == std::string_view::npos || text.find('/', second + 1) != std::string_view::npos) return std::nullopt;
  const std::size_t lo = twoDigitDayMonth ? 2 : 1;
  const auto day = Part(text.substr(0, first), lo, 2);
  const auto month = Part(text.substr(first + 1, second - first - 1), lo, 2);
  const auto year = Part(text.substr(second + 1), 4, 4);
  // The order matters: the month is known to be in range before DaysIn uses it. 29/02/2023 fails,
  // as that February has 28 days, and 29/02/2024 passes.
  if (!day || !month || !year || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*month, *year))
    return std::nullopt;
  return AccountIdentityView::Date{*day, *month, *year};
}

// 7 in width 2 gives 07; a text that is long enough is left whole. The length is tested first,
// because the unsigned subtraction would otherwise wrap.
std::string Pad(int32_t value, int width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

std::string Lower(std::string_view text) { return KDR::Culture::ToLower(KDR::Culture::Trim(text)); }

ILocalPlayer* Player() {
  ClientManager* session = ClientManager::Instance();
  return session ? session->myCharacter() : nullptr;
}

int32_t ApiToken() {
  ClientManager* session = ClientManager::Instance();
  return session ? session->GetApiToken() : 0;
}

std::string UserName() {
  ClientManager* session = ClientManager::Instance();
  return session ? session->myUsername : std::string();
}

}  // namespace

// ---- dates

std::optional<AccountIdentityView::Date> AccountIdentityView::TryParseFlexibleDMY(std::string_view d,
                                                                                  std::string_view m,
                                                                                  std::string_view y) {
  // Spaces around a part are dropped, so " 5 ", 3 and 1990 are read as 5/3/1990. A slash typed
  // inside a part changes the slash count and is refused.
  const std::string joined = std::string(KDR::Culture::Trim(d)) + "/" + std::string(KDR::Culture::Trim(m)) + "/" +
                             std::string(KDR::Culture::Trim(y));
  // "d" and "M" take one or two digits, so the first pattern already accepts what the others do.
  return ParseExact(joined, false);
}

// Stricter than the form: 05/03/1990 passes, 5/3/1990 does not.
bool AccountIdentityView::IsValidDate(std::string_view text) { return ParseExact(text, true).has_value(); }

void AccountIdentityView::ApplyNormalizedToFields(const Date& date, platform::InputField* dayField,
                                                  platform::InputField* monthField, platform::InputField* yearField) {
  SetField(dayField, Pad(date.day, 2));
  SetField(monthField, Pad(date.month, 2));
  SetField(yearField, Pad(date.year, 4));
}

int32_t AccountIdentityView::AgeOn(const Date& birth, const Date& today) {
  // Born 10/06/2006: on 09/06/2024 the difference of 18 is cut to 17, and on 10/06/2024 it stays
  // 18. Someone born on 29 February gains the year on 1 March when there is no leap day.
  int32_t age = today.year - birth.year;
  // The birthday of this year is still to come.
  if (today.month < birth.month || (today.month == birth.month && today.day < birth.day)) --age;
  return age;
}

// ---- life cycle

void AccountIdentityView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // The element types are slots of the scene, and several say nothing of the field they carry:
  // LevelNumber holds the phone number, OrderId the identity number and Progress the month of
  // issue. Scene and table must be changed together.
  fullName = host->FindInputField(UIElementType::Name);
  email = host->FindInputField(UIElementType::Description);
  dayOfBirth = host->FindInputField(UIElementType::Day);
  monthOfBirth = host->FindInputField(UIElementType::Month);
  yearOfBirth = host->FindInputField(UIElementType::Year);
  phoneNumber = host->FindInputField(UIElementType::LevelNumber);
  identityNumber = host->FindInputField(UIElementType::OrderId);
  issuedDay = host->FindInputField(UIElementType::OrderLastUpdate);
  issuedMonth = host->FindInputField(UIElementType::Progress);
  issuedYear = host->FindInputField(UIElementType::InProgress);
  issuedPlace = host->FindInputField(UIElementType::Map);
  address = host->FindInputField(UIElementType::Village);
  tabVerifyPhoneNumber = host->FindButtonUI(UIElementType::VerifyPhone);
  tabRemovePhone = host->FindButtonUI(UIElementType::RemovePhone);
  tabConfirm = host->FindButtonUI(UIElementType::Confirm);
  tabCancel = host->FindButtonUI(UIElementType::Cancel);
  canvasgroup = host->FindFadeGroup(UIElementType::Enable);
  background = host->FindSceneObject(UIElementType::Background);
  close = host->FindButton(UIElementType::Close);
  quit = host->FindButton(UIElementType::Quit);
  policyText = host->FindRichText(UIElementType::Policy);
  buttonVerifyEmail = host->FindButtonUI(UIElementType::VerifyEmail);
  buttonRemoveEmail = host->FindButtonUI(UIElementType::RemoveEmail);
  // Name, Day and VerifyPhone are looked up a second time for another kind of object, so one type
  // may mark both a control and its highlight.
  fullNameHighlight = host->FindSceneObject(UIElementType::Name);
  dateOfBirthHighlight = host->FindSceneObject(UIElementType::Day);
  phoneNumberHighlight = host->FindSceneObject(UIElementType::VerifyPhone);
  addressHighlight = host->FindSceneObject(UIElementType::Address);
}

platform::Routine AccountIdentityView::OnInitialize() {
  // A listener may fire after the view is gone, so the listeners hold a Ref and test it before
  // they use it.
  platform::Ref<AccountIdentityView> self(this);
  auto hook = [self](TabButtonUI* tab, void (AccountIdentityView::*action)()) {
    if (tab && tab->uiButton)
      tab->uiButton->onClick.AddListener([self, action] {
        if (self) (self.get()->*action)();
      });
  };
  hook(tabVerifyPhoneNumber.get(), &AccountIdentityView::OnClickVerifyPhoneNumber);
  hook(tabRemovePhone.get(), &AccountIdentityView::OnClickRemovePhone);
  hook(tabConfirm.get(), &AccountIdentityView::OnClickConfirm);
  hook(tabCancel.get(), &AccountIdentityView::OnClickCancel);
  hook(buttonVerifyEmail.get(), &AccountIdentityView::OnClickVerifyEmail);
  hook(buttonRemoveEmail.get(), &AccountIdentityView::OnClickRemoveEmail);
  if (quit)
    quit->onClick.AddListener([self] {
      if (self) self->OnClickQuitIdentity();
    });
  Show(buttonVerifyEmail.get(), false);
  Show(buttonRemoveEmail.get(), false);
  Show(tabRemovePhone.get(), false);
  Show(background.get(), false);
  if (policy) policy->SetIsOnWithoutNotify(false);
  hasVerifiedPhoneNumber = hasVerifiedEmail = false;
  HideRequiredFieldHighlights();
  co_yield BaseView::OnInitialize();
}

void AccountIdentityView::OnLoadDataUI(BaseViewParamRef param) {
  // The cast gives null for a missing parameter or one of another type, and the view then opens in
  // its ordinary form, where the phone is not forced.
  const auto* identityParam = dynamic_cast<const AccountIdentityViewParam*>(param.get());
  forcePhoneRequired = identityParam && identityParam->ForcePhoneRequired;
  isIdentityCompleted = false;
  if (UIManager* ui = UIManager::instance()) ui->CloseDefaultView();
  const ClientManager* session = ClientManager::Instance();
  Show(background.get(), session && session->loginType == LoginType::Register);
  if (quit) quit->gameObject().SetActive(forcePhoneRequired);
  if (close) close->SetInteractable(!forcePhoneRequired);
  // Stays disabled until ApplyAccountRecord has filled the fields, so that the player does not see
  // the form of the last opening.
  UIExtension::DisableCanvas(canvasgroup.get());
  if (policyText) policyText->SetText(GetPolityDialog());
  HideRequiredFieldHighlights();
  // OnClosed left the object inactive, so it is woken before its coroutine is started.
  gameObject().SetActive(true);
  StartCoroutine(LoadingRoutine());
}

platform::Routine AccountIdentityView::LoadingRoutine() {
  co_yield platform::WaitForSeconds{0.5f};
  Show(tabCancel.get(), !forcePhoneRequired);
  while (ClientManager::Instance() && !ClientManager::Instance()->isMyAccountHaveData) co_yield nullptr;
  // Reached when the account data has come or the session is gone. In the second case the account
  // is null and the view closes with a notice.
  ApplyAccountRecord();
}

void AccountIdentityView::ApplyAccountRecord() {
  ClientManager* session = ClientManager::Instance();
  const std::shared_ptr<BM::AccountInfo> account = session ? session->myAccountInfo : nullptr;
  if (!account) {
    SetField(email.get(), "");
    SetField(phoneNumber.get(), "");
    isIdentityCompleted = false;
    UpdatePhoneControls(false);
    UpdateEmailControls(false);
    Notice(948);
    Close();
    return;
  }
  // A phone or e-mail on the account record counts as verified; no other mark is read here.
  hasVerifiedPhoneNumber = !account->phoneNumber.IsNullOrEmpty();
  hasVerifiedEmail = !account->email.IsNullOrEmpty();
  SetField(email.get(), account->email.str());
  SetField(phoneNumber.get(), account->phoneNumber.str());
  const std::shared_ptr<IdentityInfo> server = account->identityInfo;
  isIdentityCompleted = server && !server->fullName.IsNullOrEmpty();
  // Comes after isIdentityCompleted is set, because CanRemovePhone reads it.
  UpdatePhoneControls(hasVerifiedPhoneNumber);
  UpdateEmailControls(false);
  if (isIdentityCompleted) {
    std::shared_ptr<IdentityInfo> shown;
    // On the first completed load the server's record is copied into the cache and shown. Later
    // the flag chooses: while it is set the cache is shown, which holds the last record sent, if
    // there was one; after SetIdentityChanged(false) the server's record is shown.
    if (!cacheIdentityInfo || cacheIdentityInfo->fullName.IsNullOrEmpty()) {
      cacheIdentityInfo = std::make_shared<IdentityInfo>(*server);
      isIdentityChanged = true;
      shown = server;
    } else {
      shown = isIdentityChanged ? cacheIdentityInfo : server;
    }
    SetData(shown.get());
    // Must follow SetData, which ticks the licence box; the saved answer then replaces that tick.
    LoadPolicyAgreement();
    UpdatePhoneControls(hasVerifiedPhoneNumber);
    UpdateEmailControls(false);
  } else {
    ResetData();
    LoadPolicyAgreement();
  }
  UIExtension::EnableCanvas(canvasgroup.get());
}

void AccountIdentityView::OnClosed() {
  forcePhoneRequired = false;
  isIdentityCompleted = false;
  if (UIManager* ui = UIManager::instance()) ui->LoadDefaultView();
  gameObject().SetActive(false);
}

void AccountIdentityView::OnManagerReload() {
  cacheIdentityInfo = nullptr;
  isIdentityChanged = false;
  BaseView::OnManagerReload();
}

// ---- the form

std::string AccountIdentityView::DateOfBirthText() const {
  // The texts are joined as they stand. OnClickConfirm calls this after IsValidUserForm has
  // normalized the fields.
  return TextOf(dayOfBirth.get()) + "/" + TextOf(monthOfBirth.get()) + "/" + TextOf(yearOfBirth.get());
}

bool AccountIdentityView::IsValidUserForm() {
  // Each blank is worked out before the first return, so every missing field lights up at once
  // although one notice is shown. From here on the first failing check ends the method with its
  // own notice.
  const bool nameBlank = Blank(fullName.get());
  const bool dateBlank = Blank(dayOfBirth.get()) || Blank(monthOfBirth.get()) || Blank(yearOfBirth.get());
  const bool phoneBlank = Blank(phoneNumber.get());
  const bool addressBlank = Blank(address.get());
  SetFieldHighlight(fullNameHighlight.get(), fullNameHighlightAnimator.get(), nameBlank);
  SetFieldHighlight(dateOfBirthHighlight.get(), dateOfBirthHighlightAnimator.get(), dateBlank);
  SetFieldHighlight(phoneNumberHighlight.get(), phoneNumberHighlightAnimator.get(), phoneBlank);
  SetFieldHighlight(addressHighlight.get(), addressHighlightAnimator.get(), addressBlank);
  if (nameBlank || dateBlank || phoneBlank || addressBlank) {
    Notice(949);
    return false;
  }
  const std::optional<Date> birth =
      TryParseFlexibleDMY(TextOf(dayOfBirth.get()), TextOf(monthOfBirth.get()), TextOf(yearOfBirth.get()));
  if (!birth) {
    Notice(951);
    return false;
  }
  ApplyNormalizedToFields(*birth, dayOfBirth.get(), monthOfBirth.get(), yearOfBirth.get());
  const platform::DateTime now = platform::DateTime::Now();
  if (AgeOn(*birth, Date{now.Day(), now.Month(), now.Year()}) < kAdultAge) {
    Notice(952);
    return false;
  }
  if (!hasVerifiedPhoneNumber) {
    Notice(954);
    return false;
  }
  if (!tgAgreeLicense || !tgAgreeLicense->isOn()) {
    Notice(955);
    return false;
  }
  if (!policy || !policy->isOn()) {
    Notice(959);
    return false;
  }
  return true;
}

bool AccountIdentityView::IsUserInfoChanged(const IdentityInfo* record) const {
  if (!record) return true;
  const std::string caption = gender && gender->captionText() ? gender->captionText()->text() : std::string();
  // Compares four fields letter by letter. A stored 5/3/1990 differs from the normalized
  // 05/03/1990 and so counts as a change.
  return TextOf(fullName.get()) != record->fullName.str() || TextOf(address.get()) != record->address.str() ||
         caption != record->gender.str() || DateOfBirthText() != record->dateOfBirth.str();
}

void AccountIdentityView::OnClickConfirm() {
  // Has to come first: it also normalizes the date that is read below.
  if (!IsValidUserForm()) return;
  auto record = std::make_shared<IdentityInfo>();
  record->fullName = TextOf(fullName.get());
  record->address = TextOf(address.get());
  record->gender = gender && gender->captionText() ? gender->captionText()->text() : std::string();
  record->dateOfBirth = DateOfBirthText();
  // The identity document's fields are not collected.
  record->identityNumber = "";
  record->issuedDate = "";
  record->issuedPlace = "";
  if (!IsUserInfoChanged(cacheIdentityInfo.get())) {
    SavePolicyAgreement();
    Close();
    return;
  }
  // Without a player nothing is sent, and the cache and the saved agreements stay as they were.
  ILocalPlayer* player = Player();
  if (!player) return;
  player->RequestIdentity(ApiToken(), *record);
  cacheIdentityInfo = record;
  SavePolicyAgreement();
}

void AccountIdentityView::SetData(const IdentityInfo* record) {
  // A null record yields empty text for each field, so it clears the form instead of failing.
  auto text = [record](const platform::Str IdentityInfo::*field) {
    return record ? (record->*field).str() : std::string();
  };
  SetField(fullName.get(), text(&IdentityInfo::fullName));
  SetField(identityNumber.get(), text(&IdentityInfo::identityNumber));
  SetField(address.get(), text(&IdentityInfo::address));
  SetField(issuedPlace.get(), text(&IdentityInfo::issuedPlace));
  // 05/03/1990 fills three fields. Text with another number of parts, including empty text, clears
  // all three, so that no half of a date is left.
  auto split = [](const std::string& date, platform::InputField* d, platform::InputField* m, platform::InputField* y) {
    const std::string trimmed(KDR::Culture::Trim(date));
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = trimmed.find('/', start)) != std::string::npos; start = slash + 1)
      parts.push_back(trimmed.substr(start, slash - start));
    parts.push_back(trimmed.substr(start));
    const bool three = parts.size() == 3;
    SetField(d, three ? parts[0] : "");
    SetField(m, three ? parts[1] : "");
    SetField(y, three ? parts[2] : "");
  };
  split(text(&IdentityInfo::issuedDate), issuedDay.get(), issuedMonth.get(), issuedYear.get());
  split(text(&IdentityInfo::dateOfBirth), dayOfBirth.get(), monthOfBirth.get(), yearOfBirth.get());
  if (platform::Dropdown* choice = gender.get()) {
    // Case and outer spaces are ignored in the match. When no option fits, the dropdown keeps its
    // present choice.
    const std::string wanted = Lower(text(&IdentityInfo::gender));
    const auto& options = choice->options();
    for (std::size_t i = 0; i < options.size(); ++i)
      if (Lower(options[i].text) == wanted) {
        choice->SetValueWithoutNotify(static_cast<int>(i));
        break;
      }
  }
  if (tgAgreeLicense) tgAgreeLicense->SetIsOnWithoutNotify(true);
}

void AccountIdentityView::ResetData() {
  // E-mail and phone are left out: ApplyAccountRecord has just set them from the account, and they
  // are kept apart from the identity.
  for (platform::InputField* field :
       {fullName.get(), dayOfBirth.get(), monthOfBirth.get(), yearOfBirth.get(), identityNumber.get(), issuedDay.get(),
        issuedMonth.get(), issuedYear.get(), issuedPlace.get(), address.get()})
    SetField(field, "");
  if (tgAgreeLicense) tgAgreeLicense->SetIsOnWithoutNotify(false);
  if (gender) gender->SetValueWithoutNotify(0);
  HideRequiredFieldHighlights();
}

void AccountIdentityView::SetEmail(const std::string& value) { SetField(email.get(), value); }
void AccountIdentityView::SetPhone(const std::string& value) { SetField(phoneNumber.get(), value); }

// ---- controls

bool AccountIdentityView::CanRemovePhone() const {
  const ClientManager* session = ClientManager::Instance();
  // The phone can go when the identity is complete, the view was not opened to demand a phone, and
  // the session is not a registration. A missing session does not stand in the way.
  return isIdentityCompleted && !forcePhoneRequired && !(session && session->loginType == LoginType::Register);
}

void AccountIdentityView::UpdatePhoneControls(bool isVerified) {
  // A verified number is locked against typing and cannot be verified again; it must be removed
  // first.
  hasVerifiedPhoneNumber = isVerified;
  if (phoneNumber) phoneNumber->SetReadOnly(isVerified);
  Show(tabVerifyPhoneNumber.get(), !isVerified);
  Show(tabRemovePhone.get(), isVerified && CanRemovePhone());
}

// The argument is ignored: both e-mail buttons stay hidden in either state.
void AccountIdentityView::UpdateEmailControls(bool) {
  Show(buttonVerifyEmail.get(), false);
  Show(buttonRemoveEmail.get(), false);
}

void AccountIdentityView::SetFieldHighlight(platform::GameObject* highlight, platform::Animator* animator,
                                            bool isActive) {
  if (!highlight) return;
  highlight->SetActive(isActive);
  if (!isActive) return;
  platform::Animator* running = animator ? animator : highlight->GetComponent<platform::Animator>();
  // Starting the current state again from its beginning makes the marker play on a second press
  // too, when it is already active.
  if (running) running->Play(running->currentStateHash(), 0, 0);
}

void AccountIdentityView::HideRequiredFieldHighlights() {
  for (platform::GameObject* marker :
       {fullNameHighlight.get(), dateOfBirthHighlight.get(), phoneNumberHighlight.get(), addressHighlight.get()})
    if (marker) marker->SetActive(false);
}

// ---- phone and e-mail

void AccountIdentityView::OnClickVerifyPhoneNumber() {
  const std::string number = TextOf(phoneNumber.get());
  // Trimming serves the blank test alone; the validator and the request get the text as it was
  // typed.
  if (KDR::Culture::Trim(number).empty() || !KDR::Scene::SceneUtils::IsValidVietNamPhoneNumber(number)) {
    Notice(946);
    return;
  }
  if (ILocalPlayer* player = Player()) player->RequestAddPhone(ApiToken(), number);
}

void AccountIdentityView::OnClickRemovePhone() {
  if (!hasVerifiedPhoneNumber) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<const BM::GameDataConfig> config = hub ? hub->GetGameDataConfig() : nullptr;
  if (config) {
    const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Instance();
    // Without a currency manager the balance counts as 0. A balance equal to the cost is enough:
    // with a cost of 50, 50 goes on and 49 gets the notice.
    const int32_t balance = currencies ? currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) : 0;
    if (balance < config->CostQMRemovePhone) {
      Notice(224);
      return;
    }
  } else if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    notices->Notify(std::string(kNoConfigurationText));
  }
  const ClientManager* session = ClientManager::Instance();
  platform::Ref<AccountIdentityView> self(this);
  // The account has a pass code that this session does not hold, so the PIN window has to succeed
  // before the removal is sent.
  if (session && session->isHaveDataWalletPassCode && session->walletPassCode.empty()) {
    Confirm(1443, [self] {
      UIManager* ui = UIManager::instance();
      if (!ui || !self) return;
      if (IPinWindow* pin = ui->FindViewWith<IPinWindow>()) {
        ui->OpenViewWith<IPinWindow>();
        pin->SetPendingSuccess([self] {
          if (self) self->RequestRemovePhone();
        });
      }
    });
    return;
  }
  Confirm(1443, [self] {
    if (self) self->RequestRemovePhone();
  });
}

void AccountIdentityView::RequestRemovePhone() {
  if (ILocalPlayer* player = Player()) player->RequestRemovePhone(ApiToken());
}

void AccountIdentityView::OnClickVerifyEmail() {
  const std::string trimmed(KDR::Culture::Trim(TextOf(email.get())));
  // The trimmed text goes back into the field, so what is shown is what is checked and sent.
  SetField(email.get(), trimmed);
  if (!KDR::DataModel::Utils::DataUtils::IsValidEmail(trimmed)) {
    Notice(950);
    return;
  }
  if (ILocalPlayer* player = Player()) player->RequestAddEmail(ApiToken(), trimmed);
}

void AccountIdentityView::OnClickRemoveEmail() {
  if (!hasVerifiedEmail) return;
  Confirm(947, [] {
    if (ILocalPlayer* player = Player()) player->RequestRemoveEmail();
  });
}

void AccountIdentityView::SetEmailVerified(bool verified) {
  hasVerifiedEmail = verified;
  if (!verified) SetEmail("");
  UpdateEmailControls(verified);
}

void AccountIdentityView::SetPhoneVerified(bool verified) {
  // The text is cleared before UpdatePhoneControls opens the field for typing again.
  if (!verified) SetPhone("");
  UpdatePhoneControls(verified);
}

void AccountIdentityView::SetIdentityChanged(bool changed) {
  // The flag also picks the record shown at the next opening. On failure the view stays open, with
  // the typed values in it.
  isIdentityChanged = changed;
  if (changed) {
    Notice(823);
    Close();
  } else if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    notices->Notify(BM::ErrorCode::UnknownError);
  }
}

// ---- leaving

void AccountIdentityView::OnClickCancel() {
  // A forced phone cannot be cancelled away; leaving goes through OnClickQuitIdentity, which works
  // in this mode alone.
  if (forcePhoneRequired) {
    Notice(954);
    return;
  }
  platform::Ref<AccountIdentityView> self(this);
  Confirm(945, [self] {
    if (self) self->Close();
  });
}

void AccountIdentityView::OnClickQuitIdentity() {
  if (!forcePhoneRequired) return;
  platform::Ref<AccountIdentityView> self(this);
  Confirm(1438, [self] {
    if (self) self->RequestQuitToLogin();
  });
}

void AccountIdentityView::RequestQuitToLogin() {
  if (ILocalPlayer* player = Player()) player->RequestStartQuit(ApiToken());
}

// ---- agreements

void AccountIdentityView::SavePolicyAgreement() {
  const std::string user = UserName();
  // The user name in the key keeps the answers of several accounts on one device apart. A missing
  // box is saved as 0.
  LocalPrefs::Save<int32_t>(kPolicyKey + user, policy && policy->isOn() ? 1 : 0);
  LocalPrefs::Save<int32_t>(kLicenseKey + user, tgAgreeLicense && tgAgreeLicense->isOn() ? 1 : 0);
}

void AccountIdentityView::LoadPolicyAgreement() {
  const std::string user = UserName();
  // Without a saved answer the default 0 leaves the box unticked.
  if (policy) policy->SetIsOnWithoutNotify(LocalPrefs::Load<int32_t>(kPolicyKey + user, 0) == 1);
  if (tgAgreeLicense) tgAgreeLicense->SetIsOnWithoutNotify(LocalPrefs::Load<int32_t>(kLicenseKey + user, 0) == 1);
}

std::string AccountIdentityView::GetPolityDialog() {
  auto link = [](const char* id, int32_t dialog) {
    return std::string("<link=\"") + id + "\"><u><color=#00A2FF>" + UIManager::GetDialog(dialog) +
           "</color></u></link>";
  };
  // Dialog 963 stands between the two links, so the order is 960, 961, 963, 962.
  return UIManager::GetDialog(960) + " " + link("terms", 961) + " " + UIManager::GetDialog(963) + " " +
         link("privacy", 962);
}

void AccountIdentityView::OnPrivacy() {
  ClientManager* session = ClientManager::Instance();
  // Does nothing unless the session has both a way to open links and an address for the policy.
  if (session && session->openUrl && !session->privacyPolicyUrl.empty()) session->openUrl(session->privacyPolicyUrl);
}

void AccountIdentityView::OnTermService() {
  ClientManager* session = ClientManager::Instance();
  if (session && session->openUrl && !session->termsOfServiceUrl.empty()) session->openUrl(session->termsOfServiceUrl);
}
