#include "data/ProgressHooks.h"

#include "engine/Log.h"

ProgressHooks& ProgressHooks::Installed() {
  static ProgressHooks hooks;
  return hooks;
}

std::string ProgressTitle(const std::vector<std::string>& titles, int index, std::string_view family) {
  if (index >= 1 && static_cast<size_t>(index) <= titles.size()) return titles[index - 1];
  engine::Log::Warning(family, ": no entry ", index, " among ", titles.size());
  return {};
}
