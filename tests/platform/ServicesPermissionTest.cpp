// [Platform][Services] runtime permissions: granted on the desktop; the test
// double refuses, grants, answers late on the frame clock, or never.
#include <gtest/gtest.h>

#include <memory>

#include "platform/loop/Engine.h"
#include "platform/headless/ScriptedPermission.h"

namespace {

TEST(Permission, TheDesktopGrantsEverythingAtOnce) {
  EXPECT_TRUE(eng::Permission::HasUserAuthorizedPermission(eng::kWriteExternalStorage));
  int granted = 0, denied = 0;
  eng::Permission::RequestUserPermission(eng::kWriteExternalStorage, [&] { ++granted; }, [&] { ++denied; });
  // The callback has already run when the request returns, with no engine or frame involved.
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(denied, 0);
}

TEST(Permission, TheDoubleAnswersAsToldAndWhenTold) {
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  engine.Frame();
  // Delays count in frame time at 24 frames per second, so 1 s is 24 frames and 0.5 s is 12. With
  // no delay the answer is due within the request itself, hence 0 frames.
  const struct {
    eng::ScriptedPermission::Answer answer;
    float delay;
    int granted, denied;
    int framesUntilAnswer;  // -1: never
    bool permittedAfter;
  } cases[] = {
      {eng::ScriptedPermission::Answer::Deny, 0.f, 0, 1, 0, false},
      {eng::ScriptedPermission::Answer::Grant, 0.f, 1, 0, 0, true},
      {eng::ScriptedPermission::Answer::Grant, 1.f, 1, 0, 24, true},
      {eng::ScriptedPermission::Answer::Deny, 0.5f, 0, 1, 12, false},
      {eng::ScriptedPermission::Answer::Never, 0.f, 0, 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    eng::ScopedPermission permission;
    permission.script().answer = c.answer;
    permission.script().delaySeconds = c.delay;
    // A new double starts out without the permission, so a grant from an earlier row does not
    // carry over.
    EXPECT_FALSE(eng::Permission::HasUserAuthorizedPermission(eng::kWriteExternalStorage));
    int granted = 0, denied = 0, frames = 0;
    eng::Permission::RequestUserPermission(eng::kWriteExternalStorage, [&] { ++granted; }, [&] { ++denied; });
    // The limit of 100 frames is what ends the row that never answers, and it lies well above the
    // longest delay of 24.
    while (granted + denied == 0 && frames < 100) {
      engine.Frame();
      ++frames;
    }
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(denied, c.denied);
    if (c.framesUntilAnswer >= 0) {
      // One frame of tolerance allows for the delay ending just before or just after a frame
      // boundary.
      EXPECT_NEAR(frames, c.framesUntilAnswer, 1);
    }
    EXPECT_EQ(eng::Permission::HasUserAuthorizedPermission(eng::kWriteExternalStorage), c.permittedAfter);
    EXPECT_EQ(permission.script().requests, 1);
  }
}

TEST(Permission, ALateAnswerAfterTheDoubleIsGoneIsDropped) {
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  int answers = 0;
  {
    eng::ScopedPermission permission;
    permission.script().answer = eng::ScriptedPermission::Answer::Grant;
    permission.script().delaySeconds = 0.5f;
    // Both callbacks raise the same counter, so a final 0 rules out a late denial as well as a
    // late grant.
    eng::Permission::RequestUserPermission(eng::kWriteExternalStorage, [&] { ++answers; }, [&] { ++answers; });
  }
  // The 0.5 s delay would be over after about 12 frames. Running 30 takes the clock well past the
  // moment when the answer was due.
  for (int i = 0; i < 30; ++i) engine.Frame();
  EXPECT_EQ(answers, 0);
}

}  // namespace
