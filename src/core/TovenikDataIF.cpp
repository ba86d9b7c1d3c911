#include "core/TovenikDataIF.h"

#include <utility>

namespace Tovenik {
namespace {

std::shared_ptr<ISaveData>& SaveDataSlot() {
  static std::shared_ptr<ISaveData> saveData;
  return saveData;
}

DataIF::PlayingBGMQuery& PlayingBGMSlot() {
  static DataIF::PlayingBGMQuery query;
  return query;
}

}  // namespace

ISaveData* DataIF::SaveData() { return SaveDataSlot().get(); }

void DataIF::SetSaveData(std::shared_ptr<ISaveData> saveData) { SaveDataSlot() = std::move(saveData); }

const DataIF::PlayingBGMQuery& DataIF::GetPlayingBGM() { return PlayingBGMSlot(); }

void DataIF::SetGetPlayingBGM(PlayingBGMQuery query) { PlayingBGMSlot() = std::move(query); }

}  // namespace Tovenik
