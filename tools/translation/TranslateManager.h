#pragma once
// A developer tool: fills the other language slots of the dialog, card, item and quest texts through
// a text-generation service in batches, checks every answer against its source (hash, markup and
// placeholders), writes the accepted texts into the records, saves the four data files and reloads
// the registry. A second command repairs the colour and style tags of every stored translation.
//
// The service's key is read from a local developer file (never logged); the service's address is a
// setting ("TRANSLATION_API_URL" in the environment, else `translationApiUrl`).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/routines/Routine.h"
#include "tools/translation/TranslationRecords.h"

namespace KDR::DataModels::BaseModels {
struct BaseData;
}

struct TranslationJob {
  TranslationBatchEntry request;
  std::function<void(const std::string&)> setTranslatedText;
  std::function<void(const std::string&)> setSourceText;
  std::string sourceText;
  int32_t languageIndex = 0;
};

class TranslateManager : public platform::Component, public platform::SingleInstance<TranslateManager> {
 public:
  bool isResetItem = false;
  int32_t forceLanguageIndex = -1;
  std::string openAIKeyFilePath = "key/openAIkey.txt";
  std::string translationModel = "gpt-5.4-mini";
  int32_t translationBatchSize = 24;
  int32_t translationMaxRetries = 2;
  int32_t translationTimeoutSeconds = 180;
  std::string translationReasoningEffort = "none";
  int32_t translationMaxOutputTokens = 4096;
  bool translateDialogs = true;
  bool translateCards = true;
  bool translateItems = true;
  bool translateQuests = true;
  bool translateQuestLevels = true;
  int32_t dialogIdFrom = -1, dialogIdTo = -1;
  int32_t cardIdFrom = -1, cardIdTo = -1;
  int32_t itemIdFrom = -1, itemIdTo = -1;
  int32_t questIdFrom = -1, questIdTo = -1;
  int32_t questLevelFrom = -1, questLevelTo = -1;
  bool translateAllLanguages = false;
  std::string translationLanguageCodes;
  bool saveAfterEachBatch = true;
  bool retranslateSelectedScope = false;
  bool logTranslationResults = true;
  bool includeGameContext = true;
  std::string gameContext =
      "This is a fantasy MMORPG with 2D pixel art. Translate UI, quests, items, skills, arena and combat content. Keep "
      "the tone concise, readable in a game UI, and consistent with fantasy RPG terminology. Preserve gameplay meaning, "
      "numbers, placeholders, line breaks and markup tags exactly.";
  std::string translationGlossary =
      "Use consistent game terminology. Keep proper nouns and named systems consistent across entries. If a glossary "
      "entry is supplied by the gateway, prefer it over generic dictionary translations.";
  bool polishSourceBeforeTranslation = false;
  bool applyPolishedSourceToOriginal = false;
  bool preserveSourceLength = true;
  int32_t appliedTranslationCount = 0;
  // The service's base address; the request goes to its "/v1/responses" path.
  std::string translationApiUrl = "https://api.openai.com";

  TranslateManager();
  ~TranslateManager() override;

  platform::Routine TranslateWithOpenAI();
  void FixAllExistingColorTags();
  std::vector<TranslationJob> BuildTranslationJobs() const;

  bool IsLanguageSelected(int languageIndex) const;
  bool CanTranslateSlot(int slot) const;
  static bool CanTranslateLanguage(int languageId);
  std::string GetLanguageCode(int languageIndex) const;
  static bool IsInRange(int index, int from, int to);
  bool ShouldForceTranslateLanguage(int languageIndex) const;
  void AddJob(std::vector<TranslationJob>& jobs, int languageIndex, const std::string& dataType,
              const std::string& dataId, const std::string& field, const std::string& sourceText,
              const std::string& existingTranslation, std::function<void(const std::string&)> setTranslatedText,
              std::function<void(const std::string&)> setSourceText, bool translationEnabled) const;
  static std::string GetStoredName(const KDR::DataModels::BaseModels::BaseData& data, int languageIndex);
  static std::string GetStoredDescription(const KDR::DataModels::BaseModels::BaseData& data, int languageIndex);
  static std::string ComputeSourceHash(std::string_view value);

  platform::Routine SendOpenAITranslationBatch(std::string apiKey, std::string sourceLanguage,
                                               std::string targetLanguage, std::vector<TranslationJob> jobs);
  static std::string ExtractOpenAIOutputText(const OpenAIResponse& response);
  static std::string RemoveMarkdownCodeFence(std::string_view value);
  static bool HasSameProtectedTokens(std::string_view source, std::string_view translated);
  static std::vector<std::string> ExtractProtectedTokens(std::string_view text);
  static std::string FixColorTag(std::string_view text);
  // The pause before attempt `attempt` + 1 after a failed one: (attempt + 1) x 0.5 s, at most 5 s.
  static float RetryDelaySeconds(int attempt);

  // Empty when there is no key file or it holds only white space.
  std::string LoadOpenAIKey() const;
  std::string GetOpenAIKeyAbsolutePath() const;
  std::string GetDialogDataPath() const;
  void SaveTranslationData(bool reloadFromDisk);
  // The body of one service request for these jobs (compact JSON).
  std::string BuildRequestBody(const std::string& sourceLanguage, const std::string& targetLanguage,
                               const std::vector<TranslationJob>& jobs) const;

 protected:
  platform::Routine StartRoutine();
  void Awake() override;
  void Start() override;

 private:
  // The project root: the parent of the registry's data folder.
  std::string ProjectRoot() const;
  void ApplyAnswer(const std::string& targetLanguage, const std::vector<TranslationJob>& jobs,
                   const TranslationBatchResponse& answer);
};
