#pragma once
// Local date and time. Now() reads the local clock unless a test has fixed "now".
// Format() takes the usual custom format letters:
//   yyyy yy y  year (4 digits, 2 digits, year % 100 unpadded)
//   MMMM MMM MM M  month (name, its first three letters, 2 digits, plain)
//   dddd ddd dd d  weekday name, short weekday name, day (2 digits, plain)
//   HH H  hour 0-23,  hh h  hour 1-12,  mm m  minute,  ss s  second
//   f ff fff  tenths, hundredths, milliseconds,  tt t  AM/PM, A/P
// Anything else is copied; text in '...' or "..." is copied as it is, and a
// backslash copies the next character.

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static DateTime Now();
  // Fixes what Now() returns (nothing: the real clock again). Safe from any thread.
  static void SetNowOverride(std::optional<DateTime> now);
  // Now() becomes `start` plus elapsed() seconds (the headless runner's --now,
  // which then runs on with the virtual clock). Nothing: the real clock again.
  // elapsed() is called from whichever thread reads Now(); the runner's reads
  // the frame clock, which is why the game reads Now() on the main thread.
  static void SetNowFollowing(std::optional<DateTime> start, std::function<double()> elapsed = {});

  // "YYYY-MM-DD HH:MM:SS" (a valid date and time, digits as shown), or nothing.
  static std::optional<DateTime> Parse(std::string_view text);
  // The moment `ms` milliseconds later (or earlier), across days, months and years.
  DateTime AddMilliseconds(long long ms) const;

  static DateTime Date(int year, int month, int day) { return {year, month, day, 0, 0, 0, 0}; }

  std::string Format(std::string_view fmt) const;

  static bool IsLeapYear(int year);
  // 28 to 31, or 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);
  // The month's name for 1..12 in the player's language (Strings "month.N"),
  // English when the table has none; "" otherwise.
  static std::string_view MonthName(int month);
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;

  // Every field in its range (day within its month's length).
  bool IsValid() const;

  // The same moment `years` later; 29 February becomes 28 February in a year
  // without it.
  DateTime AddYears(int years) const;

  // Whole years from `from` to `to`: the difference of the years, one less while
  // `to` is before the anniversary of `from` in `to`'s year. So an age from a
  // birth date goes up at the first moment of the birthday; a birth date in the
  // future gives a negative number.
  static int WholeYearsBetween(const DateTime& from, const DateTime& to);

  // Field order is year first, so this is chronological order for valid values.
  auto operator<=>(const DateTime&) const = default;
};

// For tests: fixes Now() for the scope.
class ScopedNow {
 public:
  explicit ScopedNow(const DateTime& now);
  ~ScopedNow();
  ScopedNow(const ScopedNow&) = delete;
  ScopedNow& operator=(const ScopedNow&) = delete;

 private:
  std::optional<DateTime> previous_;
};

}  // namespace eng
