#include "data/PrizeLevel.h"

#include "core/SettingsStore.h"
#include "data/ProgressHooks.h"
#include "data/ProgressRange.h"
#include "engine/Log.h"

namespace {

std::string Key(std::string_view name) { return std::string(name) + std::string(PrizeLevel::label); }

}  // namespace

int PrizeLevel::Get(std::string_view name) { return SettingsStore::ReadInt(Key(name), 0); }

void PrizeLevel::Set(std::string_view name, int value) {
  if (name.empty()) {
    engine::Log::Warning("PrizeLevel: a count of ", value, " without a goal is ignored");
    return;
  }
  SettingsStore::WriteInt(Key(name), value);
  ProgressHooks::Raise(ProgressHooks::Installed().goalCountChanged);
}

void PrizeLevel::Add(std::string_view name, int add) { Set(name, Get(name) + add); }

int PrizeLevel::Max() { return static_cast<int>(TitleList().size()); }

std::string PrizeLevel::GetTitle(int no) { return ProgressTitle(TitleList(), no, "PrizeLevel"); }

std::vector<std::string> PrizeLevel::TitleList() {
  return ProgressHooks::List(ProgressHooks::Installed().goalTitles);
}

TOVENIK_REGISTER_STATUS_CLASS([] {
  Tovenik::StatusClass c{"PrizeLevel", std::string(PrizeLevel::TITLE)};
  c.range = ProgressRange::OfInt<PrizeLevel>();
  return c;
}());
