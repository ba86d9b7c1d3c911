#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageManager.h"

namespace loc_test {

// Installs a build language list, a stored language name and a system language for one test,
// and removes them again afterwards.
class LanguageSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::SetLanguageSettingSource([this] { return stored; });
    LanguageManager::SetSystemLanguageSource([this] { return system; });
    Offer({"日本語", "英語", "韓国語"});
  }
  void TearDown() override {
    LanguageManager::SetBuildLanguageList({});
    LanguageManager::SetLanguageSettingSource(nullptr);
    LanguageManager::SetSystemLanguageSource(nullptr);
  }

  void Offer(std::vector<std::string> names) { LanguageManager::SetBuildLanguageList(std::move(names)); }

  std::string stored = "日本語";
  std::string system = "ja_JP";
};

}  // namespace loc_test
