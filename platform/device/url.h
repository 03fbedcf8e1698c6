#pragma once
// Opening a link in the platform's browser or store. Only web links ("http://",
// "https://") and store links ("market://", "itms-apps://") with something after the scheme
// are accepted, and only when they hold printable ASCII only: no spaces, no control
// characters and no raw non-ASCII bytes (which could disguise the link; such characters
// are percent-encoded in a real link). Headless, an
// accepted link is one log line "Opening link: <url>"; a refused one is a warning line
// "Refused to open link: <url>" (control characters shown escaped). Links never pass
// through a shell.

#include <string_view>

namespace engine {

/// Whether `url` is a link that openURL accepts.
bool isOpenableURL(std::string_view url);
/// Opens `url`; returns whether it was accepted.
bool openURL(std::string_view url);

}  // namespace engine
