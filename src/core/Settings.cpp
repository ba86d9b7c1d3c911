#include "core/Settings.h"

#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"

namespace App {

std::string Settings::SaveDataID() { return SettingsStore::ReadText(SAVE_DATA_ID_KEY); }

void Settings::SetSaveDataID(std::string_view value) { SettingsStore::WriteText(SAVE_DATA_ID_KEY, value); }

}  // namespace App

TOVENIK_REGISTER_STATUS_CLASS([] {
  using App::Settings;
  Tovenik::StatusClass c{"Settings", std::string(Settings::TITLE)};
  c.properties = {
      Tovenik::StatusProperty::OfText("SaveDataID", "引き継ぎID", &Settings::SaveDataID, &Settings::SetSaveDataID),
  };
  return c;
}());
