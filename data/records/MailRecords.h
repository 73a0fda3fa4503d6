/*
 * Defines a mail and the five replies that return mails together with an ErrorCode. Mails are held
 * through shared pointers, so a reply can refer to the same MailData object as another holder.
 * Each reply starts as Success with no mail attached, so code that fails has to set ErrorCode
 * itself.
 */
#pragma once
// Mails with their attached item packs, the mail replies, and the wire table entries of the mail
// family.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/ItemPack.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The numbers are written out so that adding a state does not shift the others; the enumeration is
// also a wire type, whose values both ends must agree on.
GAME_ENUM(MailState, int32_t, None = 0, New = 1, Read = 2, Claimed = 3, Deleted = 4)

struct MailData {
  platform::Str id = "";
  platform::Str sender = "";
  platform::Str receiver = "";
  platform::Str created = "";  // timestamp texts
  platform::Str lastUpdate = "";
  // None differs from New: a mail counts as New only once that state is assigned.
  MailState mailState = MailState::None;
  platform::Str title = "";
  platform::Str description = "";
  platform::List<std::shared_ptr<ItemPack>> itemPacks;

  // The void stands where GAME_MODEL records name their base, as MailData derives from nothing.
  GAME_RECORD(MailData, void, GAME_FIELD(id), GAME_FIELD(sender), GAME_FIELD(receiver), GAME_FIELD(created),
              GAME_FIELD(lastUpdate), GAME_FIELD(mailState), GAME_FIELD(title), GAME_FIELD(description),
              GAME_FIELD(itemPacks))
};

using MailDataList = platform::List<std::shared_ptr<MailData>>;

struct InitMailDatasResponse {
  // Starts null and stays so unless the reply is given a list.
  MailDataList MailDatas = nullptr;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(InitMailDatasResponse, void, GAME_FIELD(MailDatas), GAME_FIELD(ErrorCode))
};

struct CreateMailDataResponse {
  // The member has the same name as its type, so the type needs its full path: C++ does not let a
  // bare name change its meaning within a class.
  std::shared_ptr<::KDR::DataModels::BaseModels::MailData> MailData;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(CreateMailDataResponse, void, GAME_FIELD(MailData), GAME_FIELD(ErrorCode))
};

struct UpdateMailDataResponse {
  std::shared_ptr<::KDR::DataModels::BaseModels::MailData> MailData;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(UpdateMailDataResponse, void, GAME_FIELD(MailData), GAME_FIELD(ErrorCode))
};

struct ClaimAllMailDatasResponse {
  MailDataList MailDatas = nullptr;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(ClaimAllMailDatasResponse, void, GAME_FIELD(MailDatas), GAME_FIELD(ErrorCode))
};

struct DeleteAllMailDatasResponse {
  MailDataList MailDatas = nullptr;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(DeleteAllMailDatasResponse, void, GAME_FIELD(MailDatas), GAME_FIELD(ErrorCode))
};

// The records above, ItemPack, MailState and their lists. Idempotent.
void RegisterMailWireTypes();

}  // namespace KDR::DataModels::BaseModels
