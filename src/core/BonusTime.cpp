#include "core/BonusTime.h"

#include "core/Settings.h"
#include "core/TimeManager.h"

void BonusTime::SetBonus() {
  TimeManager::Reset(TimeManager::TYPE::END_BONUS, TimeSpan::FromSeconds(App::Settings::BONUS_SECONDS + 0.9));
}

bool BonusTime::IsActive() { return TimeManager::IsInTime(TimeManager::TYPE::END_BONUS); }

int BonusTime::BonusValue() { return IsActive() ? 3 : 1; }

TimeSpan BonusTime::TimeLeft() { return TimeManager::GetGapTime(TimeManager::TYPE::END_BONUS); }
