#include "data/DataLoadError.h"

namespace App {

std::string DataLoadError::Text() const {
  std::string text = asset;
  if (!sheet.empty()) text += ", sheet \"" + sheet + "\"";
  if (line > 0) text += ", line " + std::to_string(line);
  return text + ": " + message;
}

}  // namespace App
