#include "tests/support/error_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/log.h"

namespace testing_support {
namespace {

/// Watches the log from each test's start to its end and fails the test on error lines it
/// did not declare.
class ErrorLineWatcher : public ::testing::EmptyTestEventListener {
 public:
  static ErrorLineWatcher& installed() {
    static ErrorLineWatcher* watcher = [] {
      auto* made = new ErrorLineWatcher;  // the listener list owns it
      ::testing::UnitTest::GetInstance()->listeners().Append(made);
      return made;
    }();
    return *watcher;
  }

  void expect(std::string fragment) { expected_.push_back(std::move(fragment)); }

  void OnTestStart(const ::testing::TestInfo&) override {
    expected_.clear();
    capture_ = std::make_unique<engine::LogCapture>();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!capture_) return;
    std::vector<bool> seen(expected_.size(), false);
    for (const engine::LogLine& line : capture_->lines()) {
      if (line.kind != engine::LogKind::Error) continue;
      bool declared = false;
      for (size_t i = 0; i < expected_.size(); ++i)
        if (line.text.find(expected_[i]) != std::string::npos) declared = seen[i] = true;
      if (!declared) ADD_FAILURE() << "unexpected error line: " << line.text;
    }
    for (size_t i = 0; i < expected_.size(); ++i)
      if (!seen[i])
        ADD_FAILURE() << "expected an error line containing \"" << expected_[i]
                      << "\", but none was logged";
    capture_.reset();
    expected_.clear();
  }

 private:
  std::unique_ptr<engine::LogCapture> capture_;
  std::vector<std::string> expected_;
};

// Installed before main runs, so it watches every test.
const bool kInstalled = (ErrorLineWatcher::installed(), true);

}  // namespace

void expectErrorLine(std::string fragment) {
  ErrorLineWatcher::installed().expect(std::move(fragment));
}

}  // namespace testing_support
