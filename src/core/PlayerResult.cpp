#include "core/PlayerResult.h"

#include "core/SettingsStore.h"

namespace {

PlayerResult::Rules& InstalledRules() {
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

void PlayerResult::InstallRules(Rules rules) { InstalledRules() = std::move(rules); }

std::int32_t PlayerResult::BookPageSum() { return SettingsStore::ReadInt(BOOK_PAGE_SUM_KEY); }
void PlayerResult::SetBookPageSum(std::int32_t value) { SettingsStore::WriteInt(BOOK_PAGE_SUM_KEY, value); }

std::int32_t PlayerResult::TapCount() { return SettingsStore::ReadInt(TAP_COUNT_KEY); }
void PlayerResult::SetTapCount(std::int32_t value) { SettingsStore::WriteInt(TAP_COUNT_KEY, value); }

std::int32_t PlayerResult::AdMovieCount() { return SettingsStore::ReadInt(AD_MOVIE_COUNT_KEY); }
void PlayerResult::SetAdMovieCount(std::int32_t value) { SettingsStore::WriteInt(AD_MOVIE_COUNT_KEY, value); }

std::int32_t PlayerResult::PrizeCount() {
  return InstalledRules().prizeCount ? InstalledRules().prizeCount() : 0;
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

std::span<const StatusProperty> PlayerResult::Properties() {
  using P = StatusProperty;
  static constexpr StatusProperty PROPERTIES[] = {
      P::Int<&BookPageSum, &SetBookPageSum>("BookPageSum", "ページ数合計"),
      P::Int<&TapCount, &SetTapCount>("TapCount", "吹き出しタップ回数"),
      P::Int<&AdMovieCount, &SetAdMovieCount>("AdMovieCount", "動画広告視聴回数"),
      P::ReadOnlyInt<&PrizeCount>("PrizeCount", "目標達成回数"),
      P::Text<&Ending, &SetEnding>("Ending", "エンディング到達"),
      P::ReadOnlyInt<&EndingCount>("EndingCount", "", true),
      P::Int<&LoginCount, &SetLoginCount>("LoginCount", "ログイン日数"),
      P::Int<&EsTapCount, &SetEsTapCount>("EsTapCount", "エス反応"),
      P::Int<&EsTalkCount, &SetEsTalkCount>("EsTalkCount", "雑談回数"),
      P::Int<&CatharsisLength, &SetCatharsisLength>("CatharsisLength", "カタルシス文字数"),
  };
  return PROPERTIES;
}
