#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/SettingsStore.h"
#include "data/ProgressHooks.h"

namespace progress_test {

// A fresh in-memory store and progress hooks that record what they were told, with the book
// thresholds and lists the test gives.
class ProgressSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::OpenInMemory();
    saved_ = ProgressHooks::Installed();
    ProgressHooks& hooks = ProgressHooks::Installed();
    hooks.masterValue = [this](std::string_view key) -> std::optional<std::string> {
      auto found = master.find(std::string(key));
      if (found == master.end()) return std::nullopt;
      return found->second;
    };
    hooks.goalTitles = [this] { return goals; };
    hooks.counselingTypes = [this] { return diagnoses; };
    hooks.choiceTypes = [this] { return choices; };
    hooks.bookRankChanged = [this] { events.push_back("rank"); };
    hooks.bookPageStored = [this](std::string_view bookNo, int, int page) {
      events.push_back("page " + std::string(bookNo) + "=" + std::to_string(page));
    };
    hooks.goalCountChanged = [this] { events.push_back("goals"); };
    hooks.answersChanged = [this] { events.push_back("answers"); };
  }
  void TearDown() override {
    ProgressHooks::Installed() = saved_;
    SettingsStore::Close();
  }

  std::map<std::string, std::string> master;
  std::vector<std::string> goals;
  std::vector<std::string> diagnoses;
  std::vector<std::string> choices;
  std::vector<std::string> events;

 private:
  ProgressHooks saved_;
};

}  // namespace progress_test
