/*
 * Reads a table's file into one string for JsonDatatable, answering an absent file with no value
 * instead of an error.
 */
#include "data/model/JsonDatatable.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace KDR::DataModels::detail {

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
  // Binary mode keeps the bytes as stored, with no line-ending translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read '" + path + "': " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Cannot read '" + path + "'");
  return text.str();
}

}  // namespace KDR::DataModels::detail
