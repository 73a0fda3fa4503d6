/*
 * Declares plain data records without logic of their own, each listing its fields by name in
 * GAME_RECORD. A TranslationBatchRequest carries its entries out, while OpenAIResponseRequest is
 * the envelope with the instructions and input as text. On the way back the text lies three levels
 * down, at output, content and text, and TranslationBatchResponse holds the translations. Request
 * members are plain strings, answer members are nullable.
 */
#pragma once
// What the translation tool sends to the text service and reads back: the batch it describes, the
// service's request and response envelopes, and the answer's translations.
#include <string>
#include <vector>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

struct TranslationBatchEntry {
  std::string key;
  std::string dataType;
  std::string field;
  std::string sourceText;
  std::string sourceHash;
  GAME_RECORD(TranslationBatchEntry, void, GAME_FIELD(key), GAME_FIELD(dataType), GAME_FIELD(field),
              GAME_FIELD(sourceText), GAME_FIELD(sourceHash))
};

struct TranslationBatchRequest {
  std::string model;
  std::string sourceLanguage;
  std::string targetLanguage;
  std::string gameContext;
  std::string glossary;
  bool polishSource = false;
  bool preserveSourceLength = false;
  std::vector<TranslationBatchEntry> entries;
  GAME_RECORD(TranslationBatchRequest, void, GAME_FIELD(model), GAME_FIELD(sourceLanguage), GAME_FIELD(targetLanguage),
              GAME_FIELD(gameContext), GAME_FIELD(glossary), GAME_FIELD(polishSource), GAME_FIELD(preserveSourceLength),
              GAME_FIELD(entries))
};

// Read from the service's answer, so every member may be missing or null.
struct TranslationResult {
  // Shares its name with the entry's key, as sourceHash does, so a result can be paired with the
  // text it was made for once both are checked for null.
  platform::Str key;
  platform::Str sourceHash;
  platform::Str polishedSourceText;
  platform::Str translatedText;
  GAME_RECORD(TranslationResult, void, GAME_FIELD(key), GAME_FIELD(sourceHash), GAME_FIELD(polishedSourceText),
              GAME_FIELD(translatedText))
};

struct TranslationBatchResponse {
  // Null when the answer had no such array.
  platform::List<TranslationResult> translations = nullptr;
  GAME_RECORD(TranslationBatchResponse, void, GAME_FIELD(translations))
};

struct OpenAIReasoningOptions {
  std::string effort;
  GAME_RECORD(OpenAIReasoningOptions, void, GAME_FIELD(effort))
};

struct OpenAIResponseRequest {
  std::string model;
  std::string instructions;
  std::string input;
  // The Responses API keeps an answer unless this is false.
  bool store = false;
  OpenAIReasoningOptions reasoning;
  // Reasoning tokens count towards this limit too, so a higher effort leaves less room for the
  // visible text.
  int32_t max_output_tokens = 0;
  GAME_RECORD(OpenAIResponseRequest, void, GAME_FIELD(model), GAME_FIELD(instructions), GAME_FIELD(input),
              GAME_FIELD(store), GAME_FIELD(reasoning), GAME_FIELD(max_output_tokens))
};

struct OpenAIOutputContent {
  platform::Str type = nullptr;
  platform::Str text = nullptr;
  GAME_RECORD(OpenAIOutputContent, void, GAME_FIELD(type), GAME_FIELD(text))
};

struct OpenAIOutputItem {
  // Reasoning items can come without content, so a reader has to step over null here.
  platform::List<OpenAIOutputContent> content = nullptr;
  GAME_RECORD(OpenAIOutputItem, void, GAME_FIELD(content))
};

struct OpenAIResponse {
  platform::List<OpenAIOutputItem> output = nullptr;
  GAME_RECORD(OpenAIResponse, void, GAME_FIELD(output))
};
