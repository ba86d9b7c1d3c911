#include "core/TovenikSettings.h"

#include <utility>

#include "core/AppConfig.h"
#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "core/TovenikEvent.h"

namespace {

TovenikSettings::LanguageHooks& Hooks() {
  static TovenikSettings::LanguageHooks hooks;
  return hooks;
}

const AppConfig::Settings& Config() { return AppConfig::Data().settings; }

bool ReadSwitch(const std::string& key) { return SettingsStore::ReadInt(key, 1) == 1; }

void WriteSwitch(const std::string& key, bool on) {
  SettingsStore::WriteInt(key, on ? 1 : 0);
  Tovenik::Event::OnChangedAudio().Invoke();
}

std::string FirstLanguage() {
  if (Hooks().firstLanguage) return Hooks().firstLanguage();
  const std::vector<std::string>& offered = TovenikSettings::LANG_LIST();
  return offered.size() < 2 ? std::string() : offered.front();
}

// The status listing shows the offered languages as one text.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

}  // namespace

bool TovenikSettings::BGM() { return ReadSwitch(Config().audio.SettingKeyBGM); }
void TovenikSettings::SetBGM(bool on) { WriteSwitch(Config().audio.SettingKeyBGM, on); }
bool TovenikSettings::SE() { return ReadSwitch(Config().audio.SettingKeySE); }
void TovenikSettings::SetSE(bool on) { WriteSwitch(Config().audio.SettingKeySE, on); }

std::string TovenikSettings::言語() {
  const std::string& key = Config().settingKeyLang;
  std::string stored = SettingsStore::ReadText(key);
  if (!stored.empty()) return stored;
  std::string first = FirstLanguage();
  SettingsStore::WriteText(key, first);
  return first;
}

void TovenikSettings::Set言語(std::string_view language) {
  const std::string& key = Config().settingKeyLang;
  if (SettingsStore::ReadText(key) == language) return;
  SettingsStore::WriteText(key, language);
  Tovenik::Event::OnChangedLanguage().Invoke();
}

int TovenikSettings::言語Enum() { return Hooks().toEnum ? Hooks().toEnum(言語()) : -1; }

std::string TovenikSettings::言語Code() { return Hooks().toCode ? Hooks().toCode(言語()) : std::string(); }

const std::vector<std::string>& TovenikSettings::LANG_LIST() { return AppConfig::Data().buildInfo.LANG_LIST; }

void TovenikSettings::InstallLanguageHooks(LanguageHooks hooks) { Hooks() = std::move(hooks); }

TOVENIK_REGISTER_STATUS_CLASS([] {
  using Tovenik::StatusProperty;
  Tovenik::StatusClass c{"TovenikSettings", TovenikSettings::TITLE};
  c.properties = {
      StatusProperty::OfBool("BGM", "BGM ON/OFF", &TovenikSettings::BGM, &TovenikSettings::SetBGM),
      StatusProperty::OfBool("SE", "SE ON/OFF", &TovenikSettings::SE, &TovenikSettings::SetSE),
      StatusProperty::OfText("言語", "", &TovenikSettings::言語, &TovenikSettings::Set言語),
      // The enumeration reads as its enumerator's name, which is the stored language name
      // itself whenever that name is a language at all.
      StatusProperty::OfText("言語Enum", "",
                             [] { return TovenikSettings::言語Enum() < 0 ? std::string() : TovenikSettings::言語(); }),
      StatusProperty::OfText("言語Code", "", &TovenikSettings::言語Code),
      StatusProperty::OfText("LANG_LIST", "", [] { return JoinNames(TovenikSettings::LANG_LIST()); }),
  };
  return c;
}());
