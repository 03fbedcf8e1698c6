#pragma once
// Opening a link in the platform's browser or store, kept by each engine. Only web links
// ("http://", "https://") and links into the game's store ("market://") with something
// after the scheme are accepted, and only when they hold printable ASCII only: no spaces,
// no control characters and no raw non-ASCII bytes (which could disguise the link; such
// characters are percent-encoded in a real link).
//
// An accepted link is one log line "Opening link: <url>"; a refused one is a warning line
// "Refused to open link: <url>" (control characters shown escaped). A fresh engine only
// reports links (headless). With a link opener set (a windowed run sets "xdg-open"), the
// link is handed to that program as its one argument: started directly, never through a
// shell, with its output kept out of the game's log; the engine reaps it after it ends and
// writes a warning if it failed.

#include <string>
#include <string_view>

namespace engine {

class Engine;

/// The desktop's program for opening links.
inline constexpr std::string_view kSystemLinkOpener = "xdg-open";

/// Whether `url` is a link that openURL accepts.
bool isOpenableURL(std::string_view url);
/// Opens `url`; returns whether it was accepted (and, with an opener, started).
bool openURL(Engine& engine, std::string_view url);

/// The program that opens links (a name found on PATH or a path); empty: report only.
void setLinkOpener(Engine& engine, std::string program);
const std::string& linkOpener(Engine& engine);
/// Openers started by this engine that have not ended yet.
int runningLinkOpeners(Engine& engine);

}  // namespace engine
