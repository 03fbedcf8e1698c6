#pragma once
// Runs the game executable with arguments (no shell) and collects its exit code and output.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;   // -1 when it could not run or ended by a signal
  std::string output;  // stdout and stderr together
};

ProcessResult runBinary(const std::vector<std::string>& args);
/// The same for another program (a path, run without a shell).
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args);

/// The game executable running as a child, its stdout and stderr on one pipe.
class RunningBinary {
 public:
  explicit RunningBinary(const std::vector<std::string>& args);
  RunningBinary(const std::string& program, const std::vector<std::string>& args);
  ~RunningBinary();  // kills a child still running and reaps it
  RunningBinary(const RunningBinary&) = delete;
  RunningBinary& operator=(const RunningBinary&) = delete;

  /// Reads output until it holds `fragment` (true) or the pipe closes (false).
  bool readUntil(const std::string& fragment);
  void sendSignal(int signal) const;
  /// Reads the rest of the output and waits for the end: the exit code, or -1 after a signal
  /// (then `signal` holds it).
  ProcessResult finish(int* signal = nullptr);

 private:
  bool readSome();
  int pid_ = -1;
  int fd_ = -1;
  std::string output_;
};

/// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  /// Writes `text` to the file `name` in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace testing_support
