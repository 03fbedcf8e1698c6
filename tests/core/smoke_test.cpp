/*
 * Builds an engine with nothing loaded and expects active scene -1.
 */
#include <gtest/gtest.h>
#include "platform/core/engine.h"
TEST(CoreSmoke, Builds) { engine::Engine e; EXPECT_EQ(e.activeScene(), -1); }
