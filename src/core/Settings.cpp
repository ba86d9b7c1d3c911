#include "core/Settings.h"

#include "core/SettingsStore.h"

namespace App {

std::string Settings::SaveDataID() { return SettingsStore::ReadText(SAVE_DATA_ID_KEY); }

void Settings::SetSaveDataID(std::string_view value) { SettingsStore::WriteText(SAVE_DATA_ID_KEY, value); }

std::span<const StatusProperty> Settings::Properties() {
  static constexpr StatusProperty PROPERTIES[] = {
      StatusProperty::Text<&SaveDataID, &SetSaveDataID>("SaveDataID", "引き継ぎID"),
  };
  return PROPERTIES;
}

}  // namespace App
