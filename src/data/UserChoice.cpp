#include "data/UserChoice.h"

#include "core/SettingsStore.h"
#include "data/ProgressHooks.h"
#include "data/ProgressRange.h"
#include "engine/Log.h"

namespace {

std::string Key(std::string_view title) { return std::string(UserChoice::label) + std::string(title); }

}  // namespace

std::string UserChoice::Get(std::string_view title) { return SettingsStore::ReadText(Key(title)); }

void UserChoice::Set(std::string_view title, std::string_view value) {
  if (title.empty()) {
    engine::Log::Warning("UserChoice: the answer \"", value, "\" without a choice is ignored");
    return;
  }
  SettingsStore::WriteText(Key(title), value);
  ProgressHooks::Raise(ProgressHooks::Installed().answersChanged);
}

void UserChoice::Init() {
  for (const std::string& title : TitleList()) SettingsStore::Remove(Key(title));
}

int UserChoice::Max() { return static_cast<int>(TitleList().size()); }

std::string UserChoice::GetTitle(int no) { return ProgressTitle(TitleList(), no, "UserChoice"); }

std::vector<std::string> UserChoice::TitleList() {
  return ProgressHooks::List(ProgressHooks::Installed().choiceTypes);
}

TOVENIK_REGISTER_STATUS_CLASS([] {
  Tovenik::StatusClass c{"UserChoice", std::string(UserChoice::TITLE)};
  c.range = ProgressRange::OfText<UserChoice>();
  return c;
}());
