#pragma once
// Whether the game runs on a mobile device (touch input) rather than a desktop (mouse).
// Off by default; headless runs and tests may switch it on.

namespace engine::input {

bool isMobilePlatform();
void setMobilePlatform(bool mobile);

}  // namespace engine::input
