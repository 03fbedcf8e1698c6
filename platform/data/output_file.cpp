/*
 * Collects output in memory and writes it to a file descriptor, remembering the first error. Once
 * an error is set, appending and writing do nothing, so a caller can stream everything and ask
 * once, through finish().
 */
#include "platform/data/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  // A NUL would end the path early at c_str() and open another file.
  if (path.empty() || path.find('\0') != std::string::npos) {
    error_ = "cannot write \"" + path + "\": not a file name";
    return;
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) fail(errno);
}

OutputFile::~OutputFile() {
  std::string ignored;
  finish(ignored);
}

void OutputFile::fail(int error) {
  if (error_.empty())
    error_ = "cannot write " + path_ + ": " + std::generic_category().message(error);
}

OutputFile& OutputFile::operator<<(std::string_view bytes) {
  if (fd_ < 0 || !ok()) return *this;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) flush();
  return *this;
}

// write() may take only part: of 65536 bytes, 40960 taken leaves 24576 for the next pass. The
// buffer is emptied even after an error, since nothing more will be written.
void OutputFile::flush() {
  size_t done = 0;
  while (fd_ >= 0 && ok() && done < buffer_.size()) {
    const ssize_t wrote = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A return of zero sets no errno, so a full disk is reported.
      fail(wrote < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<size_t>(wrote);
  }
  buffer_.clear();
}

bool OutputFile::finish(std::string& error) {
  if (fd_ >= 0) {
    flush();
    // A file system may report a failed write only when the file is closed.
    if (::close(fd_) != 0 && errno != EINTR) fail(errno);
    // Keeps the destructor's finish() from closing the descriptor again.
    fd_ = -1;
  }
  error = error_;
  return ok();
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
  OutputFile out(path);
  out << bytes;
  return out.finish(error);
}

}  // namespace engine
