#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the progress lists need from the layers beside and above them: the lists and page
// thresholds of the master data, the book titles and texts of the text tables, and the caches
// that must be rebuilt when progress changes (balloon keys, prices, book power, income). Each
// is installed by its owner when it starts; an empty list, an absent value or a no-op stands
// in for anything not installed.
struct ProgressHooks {
  // The first value of a master-data entry, such as "[Book]Page3Rank2"; none when absent.
  std::function<std::optional<std::string>(std::string_view key)> masterValue;
  // The goal titles (second cell of each goal row), the diagnoses and the choices, in order.
  std::function<std::vector<std::string>()> goalTitles;
  std::function<std::vector<std::string>()> counselingTypes;
  std::function<std::vector<std::string>()> choiceTypes;
  // A book's title on one line, in the current language.
  std::function<std::string(int bookNo)> bookTitle;
  // Whether the text tables hold a key, and its text in the current language (empty when
  // they do not). The story's script keys and balloon keys are looked up through these.
  std::function<bool(std::string_view key)> hasText;
  std::function<std::string(std::string_view key)> text;

  // A book entered another rank: the balloon keys and the price list change.
  std::function<void()> bookRankChanged;
  // A book's page was stored over the page it had: the income per second follows.
  std::function<void(std::string_view bookNo, int oldPage, int newPage)> bookPageStored;
  // A goal count changed: the book power, and with it income and prices, change.
  std::function<void()> goalCountChanged;
  // A diagnosis result or a choice changed: the balloon keys change.
  std::function<void()> answersChanged;

  static ProgressHooks& Installed();
  // Calls an event hook when one is installed.
  template <class Hook, class... Args>
  static void Raise(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
  }
  static std::vector<std::string> List(const std::function<std::vector<std::string>()>& hook) {
    return hook ? hook() : std::vector<std::string>();
  }
};

// Entry `index` (from 1) of a list of entry titles. An index outside the list comes from a
// save made with other master data; it is logged and gives an empty title, which the lists'
// setters ignore.
std::string ProgressTitle(const std::vector<std::string>& titles, int index, std::string_view family);
