#pragma once
// A course of checkpoints shown one at a time: at its start only the first is shown; each
// NextCheckpoint (from the checkpoint the aeroplane has just passed) moves on to the next.
// After the last one none is shown and further calls only count.

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

class CheckpointManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> checkpoints;  // in passing order; at least one
  int currentCheckpoint = 0;

  void NextCheckpoint();
  engine::Routine Start();

  void onStart() override;
  std::span<const engine::Method> methods() const override;

 private:
  void hideAll();
};
