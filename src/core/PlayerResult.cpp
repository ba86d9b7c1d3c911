#include "core/PlayerResult.h"

#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "engine/Log.h"

namespace {

PlayerResult::Rules& RulesSlot() {
  static PlayerResult::Rules rules;
  return rules;
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::int32_t CharacterCount(std::string_view text) {
  std::int32_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++count;
    }
  }
  return count;
}

}  // namespace

void PlayerResult::InstallRules(Rules rules) { RulesSlot() = std::move(rules); }

const PlayerResult::Rules& PlayerResult::InstalledRules() { return RulesSlot(); }

std::int32_t PlayerResult::BookPageSum() { return SettingsStore::ReadInt(BOOK_PAGE_SUM_KEY); }
void PlayerResult::SetBookPageSum(std::int32_t value) { SettingsStore::WriteInt(BOOK_PAGE_SUM_KEY, value); }

EgoPoint PlayerResult::TapMax() {
  std::string stored = SettingsStore::ReadText(TAP_MAX_KEY, "0");
  std::optional<EgoPoint> value = EgoPoint::CreateInstance(stored);
  if (!value) {
    engine::Log::Warning("PlayerResult: the stored ", TAP_MAX_KEY, " \"", stored, "\" is no amount; it reads as zero");
    return EgoPoint();
  }
  return *value;
}

void PlayerResult::SetTapMax(const EgoPoint& value) {
  if (value > TapMax()) SettingsStore::WriteText(TAP_MAX_KEY, value.ToString());
}

std::int32_t PlayerResult::TapCount() { return SettingsStore::ReadInt(TAP_COUNT_KEY); }
void PlayerResult::SetTapCount(std::int32_t value) { SettingsStore::WriteInt(TAP_COUNT_KEY, value); }

std::int32_t PlayerResult::AdMovieCount() { return SettingsStore::ReadInt(AD_MOVIE_COUNT_KEY); }
void PlayerResult::SetAdMovieCount(std::int32_t value) { SettingsStore::WriteInt(AD_MOVIE_COUNT_KEY, value); }

std::int32_t PlayerResult::PrizeCount() {
  return RulesSlot().prizeCount ? RulesSlot().prizeCount() : 0;
}

std::string PlayerResult::Ending() { return SettingsStore::ReadText(ENDING_KEY); }
void PlayerResult::SetEnding(std::string_view value) { SettingsStore::WriteText(ENDING_KEY, value); }

std::int32_t PlayerResult::EndingCount() { return CharacterCount(Ending()) / 2; }

std::int32_t PlayerResult::LoginCount() { return SettingsStore::ReadInt(LOGIN_COUNT_KEY); }
void PlayerResult::SetLoginCount(std::int32_t value) { SettingsStore::WriteInt(LOGIN_COUNT_KEY, value); }

std::int32_t PlayerResult::EsTapCount() { return SettingsStore::ReadInt(ES_TAP_COUNT_KEY); }
void PlayerResult::SetEsTapCount(std::int32_t value) { SettingsStore::WriteInt(ES_TAP_COUNT_KEY, value); }

std::int32_t PlayerResult::EsTalkCount() { return SettingsStore::ReadInt(ES_TALK_COUNT_KEY); }
void PlayerResult::SetEsTalkCount(std::int32_t value) { SettingsStore::WriteInt(ES_TALK_COUNT_KEY, value); }

std::int32_t PlayerResult::CatharsisLength() { return SettingsStore::ReadInt(CATHARSIS_LENGTH_KEY); }
void PlayerResult::SetCatharsisLength(std::int32_t value) { SettingsStore::WriteInt(CATHARSIS_LENGTH_KEY, value); }

TOVENIK_REGISTER_STATUS_CLASS([] {
  using Tovenik::StatusProperty;
  using R = PlayerResult;
  Tovenik::StatusClass c{"PlayerResult", std::string(R::TITLE)};
  c.properties = {
      StatusProperty::OfInt("BookPageSum", "ページ数合計", &R::BookPageSum, &R::SetBookPageSum),
      StatusProperty::OfAmount("TapMax", "1タップあたりの獲得EGO", &R::TapMax, &R::SetTapMax),
      StatusProperty::OfInt("TapCount", "吹き出しタップ回数", &R::TapCount, &R::SetTapCount),
      StatusProperty::OfInt("AdMovieCount", "動画広告視聴回数", &R::AdMovieCount, &R::SetAdMovieCount),
      StatusProperty::OfInt("PrizeCount", "目標達成回数", &R::PrizeCount),
      StatusProperty::OfText("Ending", "エンディング到達", &R::Ending, &R::SetEnding),
      StatusProperty::OfInt("EndingCount", "", &R::EndingCount).Hidden(),
      StatusProperty::OfInt("LoginCount", "ログイン日数", &R::LoginCount, &R::SetLoginCount),
      StatusProperty::OfInt("EsTapCount", "エス反応", &R::EsTapCount, &R::SetEsTapCount),
      StatusProperty::OfInt("EsTalkCount", "雑談回数", &R::EsTalkCount, &R::SetEsTalkCount),
      StatusProperty::OfInt("CatharsisLength", "カタルシス文字数", &R::CatharsisLength, &R::SetCatharsisLength),
  };
  return c;
}());
