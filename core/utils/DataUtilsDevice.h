#pragma once
// SHA-256 texts of bytes and of files, for the data download's integrity checks.
#include <optional>
#include <string>
#include <string_view>

namespace KDR::DataModel::Utils::DataUtils {

// 64 lower-case hexadecimal digits of the SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);
// The same of a file's bytes, read as a stream; none when there is no such file. Throws
// std::runtime_error when the file exists but cannot be read. Any thread.
std::optional<std::string> Sha256FileHex(const std::string& path);

// Lower-case hexadecimal digits of bytes.
std::string ToHex(std::string_view bytes);

}  // namespace KDR::DataModel::Utils::DataUtils
