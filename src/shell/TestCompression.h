// TestCompression: left on some scene objects; it does nothing.
#pragma once

#include "platform/core/Component.h"

class TestCompression : public eng::Behaviour {
 public:
  static void Reflect(eng::TypeBuilder<TestCompression>&) {}
};
