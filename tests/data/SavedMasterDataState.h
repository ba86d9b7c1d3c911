#pragma once

#include <string>

#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Assets.h"

namespace data_test {

// What a master-data fixture changes of the process's shared state: the asset root, the
// story's and the text tables' hooks, and the table sets. Made when the fixture is, it puts
// them back when the fixture goes (the table sets emptied), so that tests never see each
// other's data.
class SavedMasterDataState {
 public:
  SavedMasterDataState()
      : root_(engine::Assets::Root()), story_(App::Data::Story()), textTables_(App::Data::TextTables()) {}
  ~SavedMasterDataState() {
    App::Data::Story() = story_;
    App::Data::TextTables() = textTables_;
    Tovenik::GssDataHelper::SetTableSets({});
    engine::Assets::SetRoot(root_);
  }
  SavedMasterDataState(const SavedMasterDataState&) = delete;
  SavedMasterDataState& operator=(const SavedMasterDataState&) = delete;

 private:
  std::string root_;
  App::Data::StoryHooks story_;
  App::Data::TextTableHooks textTables_;
};

}  // namespace data_test
