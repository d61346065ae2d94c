/*
 * Gives each test an empty folder and a list of the errors Prefs reports, then closes the shared
 * store and deletes the folder. A derived fixture that overrides SetUp or TearDown must call the
 * one here too.
 */
#pragma once
// Shared fixture for the store tests: a private temporary folder and a captured error reporter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Prefs.hpp"

namespace store_test {

namespace fs = std::filesystem;

inline fs::path makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "homeday-store-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = makeTempDir();
    engine::Prefs::setErrorReporter([this](const std::string& m) { errors.push_back(m); });
  }
  void TearDown() override {
    // Closed before its folder is removed; the reporter is cleared next because it captures this
    // fixture, which is about to be destroyed.
    engine::Prefs::close();
    engine::Prefs::setErrorReporter(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / engine::Prefs::kFileName; }
  std::string allErrors() const {
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    return all;
  }

  fs::path dir;
  std::vector<std::string> errors;
};

}  // namespace store_test
