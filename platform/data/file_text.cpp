#include "platform/data/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// File system kinds whose files are produced on reading: their reported size means nothing
// and reading some of them blocks or has effects.
constexpr long kProcMagic = 0x9fa0;
constexpr long kSysfsMagic = 0x62656572;
constexpr long kDebugfsMagic = 0x64626720;

FileText failed(FileProblem problem, std::string why) { return {{}, problem, std::move(why)}; }

FileText fromError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return failed(FileProblem::Missing, "it does not exist");
    case ELOOP: return failed(FileProblem::Unreadable, "its path is a loop of symbolic links");
    case ENAMETOOLONG: return failed(FileProblem::Unreadable, "its path is too long");
    case EACCES:
    case EPERM: return failed(FileProblem::Unreadable, "permission denied");
    default: return failed(FileProblem::Unreadable, std::generic_category().message(error));
  }
}

std::string kindOf(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "it is a folder, not a file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "it is a device, not a file";
    case std::filesystem::file_type::fifo: return "it is a pipe, not a file";
    case std::filesystem::file_type::socket: return "it is a socket, not a file";
    default: return "it is not a regular file";
  }
}

/// Closes the descriptor whichever way the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileText readFileText(const std::string& path, std::uintmax_t maxBytes) {
  if (path.empty()) return failed(FileProblem::Missing, "no path given");
  if (path.find('\0') != std::string::npos)
    return failed(FileProblem::Unreadable, "its path holds a NUL character");

  // Look before opening: opening a device or a pipe can block or have effects.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) return fromError(ec.value());
  if (status.type() == std::filesystem::file_type::not_found)
    return failed(FileProblem::Missing, "it does not exist");
  if (status.type() != std::filesystem::file_type::regular)
    return failed(FileProblem::NotAFile, kindOf(status.type()));

  // O_NONBLOCK: should the path have turned into a pipe since the look, opening it does
  // not wait for a writer. The checks below run on what was opened.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) return fromError(errno);
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fromError(errno);
  if (!S_ISREG(info.st_mode)) return failed(FileProblem::NotAFile, "it is not a regular file");
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return failed(FileProblem::TooLarge,
                  "it is larger than " + std::to_string(maxBytes) + " bytes");
  struct statfs fs {};
  if (::fstatfs(file.fd, &fs) == 0) {
    const long kind = static_cast<long>(fs.f_type);
    if (kind == kProcMagic || kind == kSysfsMagic || kind == kDebugfsMagic)
      return failed(FileProblem::NotAFile,
                    "it is a live system file (under /proc or /sys), not a file of data");
  }

  FileText out;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fromError(errno);
    }
    if (got == 0) break;
    if (out.text.size() + static_cast<size_t>(got) > maxBytes)
      return failed(FileProblem::TooLarge,
                    "it is larger than " + std::to_string(maxBytes) + " bytes");
    out.text.append(buffer, static_cast<size_t>(got));
  }
  return out;
}

}  // namespace engine
