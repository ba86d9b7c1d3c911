#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"

namespace testsupport {

// An assets folder of the test's own, empty at first, that the asset loader reads from for as
// long as this object lives; the previous folder is put back afterwards.
class TempAssetFolder {
 public:
  TempAssetFolder() : previousRoot_(engine::Assets::Root()) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::path(::testing::TempDir()) / ("assets-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::Assets::SetRoot(path_.string());
  }
  ~TempAssetFolder() {
    engine::Assets::SetRoot(previousRoot_);
    std::filesystem::remove_all(path_);
  }
  TempAssetFolder(const TempAssetFolder&) = delete;
  TempAssetFolder& operator=(const TempAssetFolder&) = delete;

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::string previousRoot_;
  std::filesystem::path path_;
};

}  // namespace testsupport
