#pragma once
// The platform's services core: started once with an environment name. Nothing in the game
// waits for it or reads its outcome.

#include <string>

namespace engine {

class ServicesCore {
 public:
  virtual ~ServicesCore() = default;
  virtual void initialize(const std::string& environmentName) = 0;
};

}  // namespace engine
