/*
 * Fills the fields and headers that game API requests share. On creation a request first copies
 * session, device and application facts into its fields and then derives its headers, two of which
 * come from country texts kept in the local preferences. Missing sources leave a field at its
 * default or a header out, so building a request does not depend on a session.
 */
#include "backend/webapi/BaseMmoRequest.h"

#include <exception>

#include "backend/webapi/MmoApiConfig.h"
#include "backend/webapi/MmoApiSettings.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/storage/LocalPrefs.h"
#include "data/model/BaseModelImpl.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"

namespace KDR::Mmo::DataModels::Common {

// Replacing in place keeps the header's position, and a new name goes to the end, so the order of
// first insertion is the order of sending. Names are compared case-sensitively.
void SetHeader(MmoRequestHeaders& headers, const std::string& name, const std::string& value) {
  for (auto& h : headers)
    if (h.name == name) {
      h.value = value;
      return;
    }
  headers.push_back({name, value});
}

void RemoveHeader(MmoRequestHeaders& headers, const std::string& name) {
  // Copies the headers to keep, so every entry with that name goes and the rest stay in order.
  MmoRequestHeaders kept;
  for (auto& h : headers)
    if (h.name != name) kept.push_back(h);
  headers = std::move(kept);
}

}  // namespace KDR::Mmo::DataModels::Common

namespace KDR::Mmo::DataModels::Request {

namespace {

bool HasControlCharacter(std::string_view text) {
  // Read as unsigned, because bytes of non-ASCII text may be negative as plain char: 0xC3 would
  // become -61, fall below 0x20 and get a valid UTF-8 country name rejected.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A country text stored from an earlier answer; none when absent, unreadable or not fit for a
// header line.
std::optional<std::string> StoredHeaderValue(const char* key) {
  // A failing preference read costs only this optional header; the request is still built.
  try {
    if (!LocalPrefs::KeyExists(key)) return std::nullopt;
    platform::Str value = LocalPrefs::Load<platform::Str>(key, platform::Str(""));
    if (HasControlCharacter(value)) {
      platform::Debug::LogWarning(std::string("[BaseMmoRequest] Stored ") + key + " is not a header value; left out");
      return std::nullopt;
    }
    return std::string(value);
  } catch (const std::exception& e) {
    platform::Debug::LogWarning(std::string("[BaseMmoRequest] Cannot read ") + key + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace

GAME_MODEL_DEFINE(BaseMmoRequest)

void BaseMmoRequest::PrepareCommonFields() {
  if (auto* session = platform::Service<ISession>::Get()) {
    if (auto region = session->activeRegion()) serverIp = std::string(region->ServerIp);
    if (const ILocalPlayer* character = session->myCharacter()) {
      username = character->userName();
      characterName = character->characterName();
    }
  }
  deviceId = KDR::Scene::SceneUtils::GetDeviceID();
  deviceOs = KDR::Scene::SceneUtils::GetDeviceOS();
  appVersion = platform::Application::version();
  gameName = MmoApiConfigProvider::Config().gameName;
}

// Must run after PrepareCommonFields, since the device header copies deviceId.
void BaseMmoRequest::PrepareRequestHeaders() {
  using Common::SetHeader;
  SetHeader(headers, MmoApiSettings::HEADER_DEVICE_UUID, deviceId);
  SetHeader(headers, MmoApiSettings::HEADER_CONTENT_TYPE, "application/json");
  SetHeader(headers, MmoApiSettings::HEADER_ACCEPT, "application/json");
  if (auto code = StoredHeaderValue(MmoApiSettings::HEADER_COUNTRY_CODE))
    SetHeader(headers, MmoApiSettings::HEADER_COUNTRY_CODE, *code);
  if (auto name = StoredHeaderValue(MmoApiSettings::HEADER_COUNTRY_NAME))
    SetHeader(headers, MmoApiSettings::HEADER_COUNTRY_NAME, *name);
}

}  // namespace KDR::Mmo::DataModels::Request

namespace KDR::Mmo::DataModels::Response {

GAME_MODEL_DEFINE(BaseMmoResponse)

}  // namespace KDR::Mmo::DataModels::Response
