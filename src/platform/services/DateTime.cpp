/*
 * Provides calendar arithmetic, parsing, formatting and a replaceable clock for a date and time
 * held as separate fields. Now() takes its value from a fixed override, else from a start time
 * plus elapsed seconds, else from the system's local time; one mutex guards the first two sources.
 * Arithmetic converts a date to a day count and back, while name lookups and the weekday
 * calculation feed Format.
 */
#include "platform/services/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/services/Strings.h"

namespace eng {

namespace {

struct NowState {
  std::mutex mutex;
  std::optional<DateTime> override;
  std::optional<DateTime> start;
  std::function<double()> elapsed;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's
// civil-date algorithms).
long long DaysFromCivil(long long y, int m, int d) {
  // Years are counted from March here, so a leap day falls at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
  // negative years: -1 gives era -1, not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 -
  // 719468 gives 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of an
  // era: doe 146096 gives 145999 / 365 = 399, where without it the result would be 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month index from March: doy 30 gives 0, the 31st of March, and doy 31 gives 1, the first of
  // April.
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

NowState& State() {
  static NowState state;
  return state;
}

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// The first `n` letters of a UTF-8 name, never half a letter.
std::string_view FirstLetters(std::string_view name, int n) {
  std::size_t end = 0;
  for (int k = 0; k < n && end < name.size(); ++k) {
    // Steps over a lead byte; the loop below then takes its continuation bytes (10xxxxxx). Three
    // letters of "Août" are four bytes.
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  return name.substr(0, end);
}

// Zero-padded to at least `width` digits; negative numbers keep their sign in front.
void AppendNumber(std::string& out, long long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
  out += buffer;
}

long long PositiveMod(long long v, long long m) {
  // In C++ the remainder takes the sign of v: -1 % 7 is -1, which becomes 6. m must be positive.
  const long long r = v % m;
  return r < 0 ? r + m : r;
}

}  // namespace

DateTime DateTime::Now() {
  {
    NowState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.override) return *s.override;
    if (s.start) {
      // elapsed runs with the mutex held, so it must not call Now() or the setters, which would
      // lock it again.
      const double seconds = s.elapsed ? s.elapsed() : 0.0;
      // The clamp comes before the cast because converting an out-of-range double to an integer is
      // undefined. A non-finite reading counts as no time elapsed.
      const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, -1e15, 1e15) : 0.0;
      return s.start->AddMilliseconds(static_cast<long long>(std::floor(ms)));
    }
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return {};
  // tm counts years from 1900 and months from 0. A leap second reads as 60 and is lowered to 59,
  // the highest IsValid accepts.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,  local.tm_hour,
          local.tm_min,         local.tm_sec > 59 ? 59 : local.tm_sec,
          static_cast<int>(PositiveMod(ms, 1000))};
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
  NowState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.override = now;
}

void DateTime::SetNowFollowing(std::optional<DateTime> start, std::function<double()> elapsed) {
  NowState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.start = start;
  // Without a start the function is dropped as well, so nothing it captured is kept alive.
  s.elapsed = start ? std::move(elapsed) : std::function<double()>{};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the shape stands for any digit; other characters must match exactly. num below can
    // therefore convert without checks.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), 0};
  // The shape alone would let through dates such as 2023-02-30.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

DateTime DateTime::AddMilliseconds(long long ms) const {
  constexpr long long kDay = 86400000;
  long long total = (static_cast<long long>(hour) * 3600 + minute * 60 + second) * 1000 + millisecond + ms;
  // Whole days move into the date and the rest stays as time: 23:59:59.500 plus 600 ms is 86400100
  // ms, one day and 100 ms.
  long long days = DaysFromCivil(year, month, day) + total / kDay;
  total %= kDay;
  // Division truncates toward zero, so a negative rest borrows a day: midnight minus 1 ms becomes
  // 86399999 ms, 23:59:59.999 of the day before.
  if (total < 0) {
    total += kDay;
    --days;
  }
  long long y = 0;
  DateTime r;
  CivilFromDays(days, y, r.month, r.day);
  r.year = static_cast<int>(std::clamp(y, -9999LL, 9999LL));
  r.hour = static_cast<int>(total / 3600000);
  r.minute = static_cast<int>(total / 60000 % 60);
  r.second = static_cast<int>(total / 1000 % 60);
  r.millisecond = static_cast<int>(total % 1000);
  return r;
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kLengths[month - 1];
}

// The returned view points at the translated string itself when there is one, so it must not be
// kept beyond that string's life.
std::string_view DateTime::MonthName(int month) {
  if (month < 1 || month > 12) return {};
  // The player's language is the culture; English when its table lacks the name.
  if (const std::string* name = Strings::Find("month." + std::to_string(month))) return *name;
  return kMonths[month - 1];
}

int DateTime::DayOfWeek() const {
  // Sakamoto's method, in 64 bits so no year can overflow it.
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return 0;
  // January and February use the year before, so a leap day counts only from March. For 1970-01-01
  // the sum is 1969 + 492 - 19 + 4 + 0 + 1 = 2447, and 2447 mod 7 is 4, Thursday in kDays.
  long long y = year;
  if (month < 3) y -= 1;
  const long long sum = y + y / 4 - y / 100 + y / 400 + kOffsets[month - 1] + day;
  // Floor division for years before 1 keeps the week going backwards correctly.
  return static_cast<int>(PositiveMod(sum, 7));
}

bool DateTime::IsValid() const {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 &&
         hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
         millisecond >= 0 && millisecond <= 999;
}

DateTime DateTime::AddYears(int years) const {
  DateTime result = *this;
  const long long y = static_cast<long long>(year) + years;
  result.year = y > 9999 ? 9999 : (y < -9999 ? -9999 : static_cast<int>(y));
  const int length = DaysInMonth(result.year, result.month);
  // 29 February 2024 plus one year becomes 28 February 2025. An invalid month has length 0 and
  // leaves the day alone.
  if (result.day > length && length > 0) result.day = length;
  return result;
}

int DateTime::WholeYearsBetween(const DateTime& from, const DateTime& to) {
  const long long diff = static_cast<long long>(to.year) - from.year;
  const int years = diff > 20000 ? 20000 : (diff < -20000 ? -20000 : static_cast<int>(diff));
  // Takes a year off when the anniversary is not reached: from 2000-06-15 to 2024-06-14 the year
  // difference is 24, but the result is 23.
  return to < from.AddYears(years) ? years - 1 : years;
}

std::string DateTime::Format(std::string_view fmt) const {
  std::string out;
  std::size_t i = 0;
  while (i < fmt.size()) {
    const char c = fmt[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = fmt.find(c, i + 1);
      // An unclosed quote runs to the end of the format.
      const std::size_t stop = end == std::string_view::npos ? fmt.size() : end;
      out.append(fmt.substr(i + 1, stop - i - 1));
      i = stop == fmt.size() ? stop : stop + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < fmt.size()) out += fmt[i + 1];
      // After a trailing backslash this moves past the end, which stops the loop without output.
      i += 2;
      continue;
    }
    // The length of a run of one letter picks its form: for March, "M" gives 3, "MM" gives 03, and
    // three or four give the short or full name.
    std::size_t run = 1;
    while (i + run < fmt.size() && fmt[i + run] == c) ++run;
    const int n = static_cast<int>(run);
    // Hours 0 and 12 both show as 12; 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    switch (c) {
      case 'y':
        if (n == 1) {
          AppendNumber(out, PositiveMod(year, 100), 1);
        } else if (n == 2) {
          AppendNumber(out, PositiveMod(year, 100), 2);
        } else {
          AppendNumber(out, year, n);
        }
        break;
      case 'M':
        if (n >= 4) {
          out += MonthName(month);
        } else if (n == 3) {
          out += FirstLetters(MonthName(month), 3);
        } else {
          AppendNumber(out, month, n);
        }
        break;
      case 'd':
        if (n >= 4) {
          out += kDays[DayOfWeek()];
        } else if (n == 3) {
          // Cutting by bytes works here because kDays is plain ASCII; month names may be
          // translated and need FirstLetters.
          out += kDays[DayOfWeek()].substr(0, 3);
        } else {
          AppendNumber(out, day, n);
        }
        break;
      case 'H': AppendNumber(out, hour, n > 1 ? 2 : 1); break;
      case 'h': AppendNumber(out, hour12, n > 1 ? 2 : 1); break;
      case 'm': AppendNumber(out, minute, n > 1 ? 2 : 1); break;
      case 's': AppendNumber(out, second, n > 1 ? 2 : 1); break;
      case 'f': {
        // Fractions past milliseconds are zeros: the clock reads no finer.
        const int ms = millisecond < 0 ? 0 : (millisecond > 999 ? 999 : millisecond);
        std::string digits;
        AppendNumber(digits, ms, 3);
        if (n <= 3) {
          // Digits are cut, not rounded: 45 ms is "045", so "ff" gives 04 and "fffff" gives 04500.
          out += digits.substr(0, run);
        } else {
          out += digits;
          out.append(run - 3, '0');
        }
        break;
      }
      case 't': {
        const char* marker = hour < 12 ? "AM" : "PM";
        out += n == 1 ? std::string_view(marker, 1) : std::string_view(marker, 2);
        break;
      }
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

ScopedNow::ScopedNow(const DateTime& now) {
  // Saves and replaces under one lock, so no other thread's change can fall between the two.
  // Calling SetNowOverride here would lock the mutex twice.
  NowState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  previous_ = s.override;
  s.override = now;
}

ScopedNow::~ScopedNow() { DateTime::SetNowOverride(previous_); }

}  // namespace eng
