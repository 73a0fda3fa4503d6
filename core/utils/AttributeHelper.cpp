/*
 * Splits member texts into words, builds two kinds of field label from them, and converts single
 * JSON scalars. Both label builders and the header's templates go through Words, so a member text
 * with fewer than two words ends in std::invalid_argument before a field is looked up or a label
 * is built.
 */
#include "core/utils/AttributeHelper.h"

#include <cctype>

namespace KDR::DataModel::Utils {

std::vector<std::string> AttributeHelper::Words(std::string_view memberName) {
  auto words = SplitMemberText(memberName);
  // Callers index [0] and [1] unchecked, so this test keeps those accesses in range.
  if (words.size() < 2)
    throw std::invalid_argument("AttributeHelper: member text '" + std::string(memberName) + "' has no member name");
  return words;
}

bool AttributeHelper::IsArrayTypeName(std::string_view typeName) {
  return typeName.size() > 2 && typeName.substr(typeName.size() - 2) == "[]";
}

std::string AttributeHelper::FieldLabelTavel(std::string_view className, std::string_view memberName) {
  std::string field = Words(memberName)[1];
  if (field.empty()) return {};
  return "Field_" + std::string(className) + "_" + field;
}

std::string AttributeHelper::FieldLabelMobileAnalytics(std::string_view className, std::string_view memberName) {
  std::string field = Words(memberName)[1];
  if (field.empty()) return {};
  // Tested after the field, so an empty field gives an empty label even without a class name;
  // front() below needs at least one character.
  if (className.empty()) throw std::invalid_argument("FieldLabelMobileAnalytics: empty class name");
  std::string out;
  unsigned char first = static_cast<unsigned char>(className.front());
  if (first < 0x80) {
    out += static_cast<char>(std::tolower(first));
  } else {
    // A character beyond ASCII is kept whole (its UTF-8 sequence).
    std::size_t n = 1;
    while (n < className.size() && (static_cast<unsigned char>(className[n]) & 0xC0) == 0x80) ++n;
    out.append(className.substr(0, n));
  }
  return out + "_" + field;
}

std::string AttributeHelper::JsonValue(std::string_view x) {
  int32_t n = 0;
  if (ConvertValue(RecordValue(std::string(x)), n)) return std::string(x);
  std::string quoted;
  quoted.reserve(x.size() + 2);
  quoted += '"';
  quoted.append(x);
  quoted += '"';
  return quoted;
}

RecordValue AttributeHelper::JsonScalar(const platform::Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  // nlohmann-json's is_number_integer is also true for unsigned numbers, so this test has to come
  // first, or values above the int64_t maximum would turn negative.
  if (j.is_number_unsigned()) return j.get<uint64_t>();
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  return RecordValue();
}

}  // namespace KDR::DataModel::Utils
