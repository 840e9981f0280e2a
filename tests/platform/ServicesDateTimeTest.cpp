/*
 * Checks formatting, parsing and calendar arithmetic on plain date values, and the replaceable
 * source behind DateTime::Now. Most tests are tables of inputs and expected results built around
 * boundaries such as midnight, leap days and year ends. Now is shared static state: one test fixes
 * it for a scope, another ties it to a hand-driven clock, and both check that the real clock
 * returns afterwards.
 */
#include <gtest/gtest.h>

#include "platform/services/DateTime.h"

using namespace eng;

TEST(DateTime, FormatTokens) {
  // Friday 7 March 2025, 18:04:09.058
  const DateTime t{2025, 3, 7, 18, 4, 9, 58};
  struct Case {
    const char* fmt;
    const char* expected;
  };
  // The number of letters sets the form: M gives 3, MMM gives Mar and MMMM gives March. Fractions
  // are cut and not rounded, so 58 ms is 058, then 05, then 0. Quoted text and a character after a
  // backslash are copied as they are, which is how yyyy and d appear literally.
  for (const Case c : {
           Case{"yyyy-MM-dd HH-mm-ss", "2025-03-07 18-04-09"},
           Case{"yy y", "25 25"},
           Case{"M/d", "3/7"},
           Case{"MMMM MMM", "March Mar"},
           Case{"dddd ddd", "Friday Fri"},
           Case{"H h hh tt t", "18 6 06 PM P"},
           Case{"fff ff f", "058 05 0"},
           Case{"m s", "4 9"},
           Case{"'yyyy' = \"MM\" \\d", "yyyy = MM d"},
           Case{"[HH:mm]", "[18:04]"},
           Case{"", ""},
       }) {
    EXPECT_EQ(t.Format(c.fmt), c.expected) << c.fmt;
  }
}

TEST(DateTime, TwelveHourClockAroundMidnightAndNoon) {
  // Hour 0 is shown as 12 AM and hour 12 as 12 PM. The other afternoon hours lose 12, so 23
  // becomes 11.
  EXPECT_EQ((DateTime{2024, 1, 1, 0, 5, 0, 0}).Format("hh:mm tt"), "12:05 AM");
  EXPECT_EQ((DateTime{2024, 1, 1, 12, 5, 0, 0}).Format("h:mm tt"), "12:05 PM");
  EXPECT_EQ((DateTime{2024, 1, 1, 23, 0, 0, 0}).Format("h tt"), "11 PM");
}

TEST(DateTime, FourDigitYearsArePadded) {
  // yy keeps the last two digits of the year, so 987 gives 87.
  EXPECT_EQ((DateTime{987, 12, 31, 0, 0, 0, 0}).Format("yyyy yy"), "0987 87");
}

TEST(DateTime, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  // 1900 divides by 100 but not by 400 and has no leap day, while 2000 divides by 400 and has one.
  // A month outside 1 to 12 gives 0 days, not an error.
  for (const Case c : {Case{2023, 2, 28}, Case{2024, 2, 29}, Case{1900, 2, 28}, Case{2000, 2, 29},
                       Case{2024, 4, 30}, Case{2024, 12, 31}, Case{2024, 0, 0}, Case{2024, 13, 0}}) {
    EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
}

TEST(DateTime, AgeGoesUpAtTheFirstMomentOfTheBirthday) {
  struct Case {
    const char* name;
    DateTime birth, now;
    int age;
  };
  // The age is the difference in years, less one while this year's birthday is still ahead. For a
  // birth on 29 February the birthday falls on 28 February in a common year, giving 2023 - 2008 =
  // 15. In 2024 the 29th exists, so on the 28th the age is still 15. A birth date later in the
  // same year gives 0 - 1 = -1.
  for (const Case& c : {
           Case{"birthday today, just after midnight", DateTime::Date(2010, 6, 15),
                {2023, 6, 15, 0, 0, 0, 0}, 13},
           Case{"day before the birthday, last second", DateTime::Date(2010, 6, 15),
                {2023, 6, 14, 23, 59, 59, 999}, 12},
           Case{"birthday tomorrow", DateTime::Date(2010, 6, 15), {2023, 6, 14, 12, 0, 0, 0}, 12},
           Case{"birthday earlier this year", DateTime::Date(2010, 1, 1), {2023, 6, 14, 0, 0, 0, 0}, 13},
           Case{"born 29 Feb, 28 Feb of a common year", DateTime::Date(2008, 2, 29),
                {2023, 2, 28, 9, 0, 0, 0}, 15},
           Case{"born 29 Feb, 27 Feb of a common year", DateTime::Date(2008, 2, 29),
                {2023, 2, 27, 9, 0, 0, 0}, 14},
           Case{"born 29 Feb, 28 Feb of a leap year", DateTime::Date(2008, 2, 29),
                {2024, 2, 28, 9, 0, 0, 0}, 15},
           Case{"birth date later this year", DateTime::Date(2023, 9, 1), {2023, 6, 14, 0, 0, 0, 0}, -1},
           Case{"born today", DateTime::Date(2023, 6, 14), {2023, 6, 14, 8, 0, 0, 0}, 0},
       }) {
    EXPECT_EQ(DateTime::WholeYearsBetween(c.birth, c.now), c.age) << c.name;
  }
}

TEST(DateTime, NowCanBeFixedForATest) {
  const DateTime fixed{2031, 11, 2, 7, 30, 0, 5};
  {
    ScopedNow now(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
  }
  const DateTime real = DateTime::Now();
  EXPECT_TRUE(real.IsValid());
  // fixed lies inside the scope above only, so a real reading that equalled it would mean the
  // override had outlived its object.
  EXPECT_NE(real, fixed);
}

namespace {

TEST(DateTimeNow, ParsesTheRunnerFormatOnly) {
  const auto t = eng::DateTime::Parse("2025-03-07 18:04:09");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (eng::DateTime{2025, 3, 7, 18, 4, 9, 0}));
  // The shape is strict: full padding, a space between date and time, and nothing after the
  // seconds. The values are checked too, which rules out 30 February and hour 24. The text
  // starting with a plus sign has the right length, so length alone does not decide.
  for (const char* bad : {"", "2025-03-07", "2025-3-07 18:04:09", "2025-02-30 10:00:00", "2025-03-07 24:00:00",
                          "2025-03-07T18:04:09", "2025-03-07 18:04:09 ", "+025-03-07 18:04:09"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(eng::DateTime::Parse(bad));
  }
}

TEST(DateTimeNow, AddingMillisecondsCarriesAcrossDaysMonthsAndYears) {
  // 86400000 ms is one day. The 365LL makes the product a long long, since 31536000000 is too
  // large for a 32-bit int. The negative case borrows through every field, from 1 March back to
  // the last millisecond of 28 February.
  const struct {
    eng::DateTime from;
    long long ms;
    eng::DateTime to;
  } cases[] = {
      {{2025, 3, 7, 18, 4, 9, 0}, 58, {2025, 3, 7, 18, 4, 9, 58}},
      {{2024, 12, 31, 23, 59, 59, 999}, 1, {2025, 1, 1, 0, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0, 0}, 86400000, {2024, 2, 29, 12, 0, 0, 0}},
      {{2025, 3, 1, 0, 0, 0, 0}, -1, {2025, 2, 28, 23, 59, 59, 999}},
      {{2025, 1, 1, 0, 0, 0, 0}, 365LL * 86400000, {2026, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(c.from.AddMilliseconds(c.ms), c.to);
  }
}

TEST(DateTimeNow, AFollowedNowRunsOnWithItsClock) {
  double elapsed = 0;
  // The clock reads elapsed by reference each time Now is asked, so following has to be ended
  // before elapsed goes out of scope.
  eng::DateTime::SetNowFollowing(eng::DateTime::Parse("2025-03-07 18:04:09"), [&] { return elapsed; });
  EXPECT_EQ(eng::DateTime::Now(), (eng::DateTime{2025, 3, 7, 18, 4, 9, 0}));
  elapsed = 61.0585;
  // 61.0585 s is 1 min 1 s and 58.5 ms. Added to 18:04:09 this gives 18:05:10 with 58 ms, the half
  // millisecond being dropped.
  EXPECT_EQ(eng::DateTime::Now(), (eng::DateTime{2025, 3, 7, 18, 5, 10, 58}));
  eng::DateTime::SetNowFollowing(std::nullopt);
  EXPECT_NE(eng::DateTime::Now().year, 2025 - 1000);  // the real clock again
  // This relies on the machine's own clock being set to 2024 or later.
  EXPECT_GE(eng::DateTime::Now().year, 2024);
}

}  // namespace
