#pragma once
// The header names and local settings keys of the web API transport.
namespace KDR::Mmo {

struct MmoApiSettings {
  static constexpr const char* HEADER_DEVICE_UUID = "Device-UUID";
  static constexpr const char* HEADER_CONTENT_TYPE = "Content-Type";
  static constexpr const char* HEADER_ACCEPT = "accept";
  static constexpr const char* HEADER_API_KEY = "Api-Key";
  static constexpr const char* HEADER_COUNTRY_CODE = "Country-Code";
  static constexpr const char* HEADER_COUNTRY_NAME = "Country-Name";
  static constexpr const char* DEVICE_OS = "DEVICE_OS";
  static constexpr const char* DEVICE_ID = "DEVICE_ID";
};

}  // namespace KDR::Mmo
