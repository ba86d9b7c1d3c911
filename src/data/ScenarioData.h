#pragma once

namespace App {

// The scenario lookups and story rules that Data offers (scenario index, type, specific, item
// data, key, next scenario, the cleared-scenario and balloon key lists, restart). They are
// declared here, apart from the loading and the economy in Data.h, and Data inherits them, so
// that callers write Data::GetScenarioIndex like any other member of Data.
class ScenarioData {
 protected:
  ScenarioData() = delete;
};

}  // namespace App
