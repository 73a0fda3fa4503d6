/*
 * Builds the error code mapper from JSON text, either passed in or loaded from the built-in
 * resource. The rows are parsed into a private record with the layout of the asset and then moved
 * into a new mapper.
 */
#include "ui/widgets/DialogMappers.h"

#include "platform/engine/Debug.h"
#include "platform/media/Resources.h"
#include "platform/records/Json.h"

namespace {

// The authored asset's form: the mapper's one list under its own name.
struct ErrorDialogTable {
  platform::List<ErrorDialogMapping> errorDialogMappings;

  GAME_RECORD(ErrorDialogTable, void, GAME_FIELD(errorDialogMappings))
};

}  // namespace

std::shared_ptr<ErrorCodeToDialogMapper> ErrorCodeToDialogMapper::FromJson(std::string_view text) {
  const std::shared_ptr<ErrorDialogTable> table = platform::FromJsonText<ErrorDialogTable>(text);
  if (!table) return nullptr;
  auto mapper = std::make_shared<ErrorCodeToDialogMapper>();
  mapper->errorDialogMappings = std::move(table->errorDialogMappings);
  return mapper;
}

std::shared_ptr<ErrorCodeToDialogMapper> ErrorCodeToDialogMapper::LoadBuiltIn() {
  const std::optional<std::string> text = platform::Resources::LoadText(kResourceName);
  // A missing resource and text that does not read both end in a null mapper, so callers must
  // check the result before using it.
  std::shared_ptr<ErrorCodeToDialogMapper> mapper = text ? FromJson(*text) : nullptr;
  if (!mapper)
    platform::Debug::LogWarning(std::string("[Notices] the resource '") + kResourceName +
                                "' is missing or does not read: errors show their codes' names");
  return mapper;
}
