#pragma once
// Whether the game runs on a mobile device (touch input) rather than a desktop (mouse).
// Off by default; headless runs and tests may switch it on.

namespace engine {
class Engine;
}

namespace engine::input {

bool isMobilePlatform(Engine& engine);
void setMobilePlatform(Engine& engine, bool mobile);

}  // namespace engine::input
