#include "data/CounselingResult.h"

#include "core/SettingsStore.h"
#include "data/ProgressHooks.h"
#include "data/ProgressRange.h"
#include "engine/Log.h"

namespace {

std::string Key(std::string_view scenarioID, std::string_view what) {
  return std::string(CounselingResult::label) + std::string(scenarioID) + std::string(what);
}

}  // namespace

std::string CounselingResult::Get(int no) { return Get(GetTitle(no)); }

std::string CounselingResult::Get(std::string_view scenarioID) {
  return SettingsStore::ReadText(Key(scenarioID, "Result"));
}

void CounselingResult::Set(std::string_view scenarioID, std::string_view value) {
  if (scenarioID.empty()) {
    engine::Log::Warning("CounselingResult: the result \"", value, "\" without a diagnosis is ignored");
    return;
  }
  SettingsStore::WriteText(Key(scenarioID, "Result"), value);
  ProgressHooks::Raise(ProgressHooks::Installed().answersChanged);
}

void CounselingResult::Read(std::string_view scenarioID) {
  SettingsStore::WriteInt(Key(scenarioID, "New"), 1);
}

bool CounselingResult::IsNew(std::string_view scenarioID) {
  return !Get(scenarioID).empty() && SettingsStore::ReadInt(Key(scenarioID, "New"), 0) == 0;
}

int CounselingResult::Max() { return static_cast<int>(TitleList().size()); }

std::string CounselingResult::GetTitle(int no) {
  return ProgressTitle(TitleList(), no, "CounselingResult");
}

std::vector<std::string> CounselingResult::TitleList() {
  return ProgressHooks::List(ProgressHooks::Installed().counselingTypes);
}

TOVENIK_REGISTER_STATUS_CLASS([] {
  Tovenik::StatusClass c{"CounselingResult", std::string(CounselingResult::TITLE)};
  c.range = ProgressRange::OfText<CounselingResult>();
  return c;
}());
