#include "platform/services/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng {

namespace {

struct NowState {
  std::mutex mutex;
  std::optional<DateTime> override;
};

NowState& State() {
  static NowState state;
  return state;
}

constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
constexpr std::string_view kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

// Zero-padded to at least `width` digits; negative numbers keep their sign in front.
void AppendNumber(std::string& out, long long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
  out += buffer;
}

long long PositiveMod(long long v, long long m) {
  const long long r = v % m;
  return r < 0 ? r + m : r;
}

}  // namespace

DateTime DateTime::Now() {
  {
    NowState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.override) return *s.override;
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,  local.tm_hour,
          local.tm_min,         local.tm_sec > 59 ? 59 : local.tm_sec,
          static_cast<int>(PositiveMod(ms, 1000))};
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
  NowState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.override = now;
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

std::string_view DateTime::MonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonths[month - 1];
}

int DateTime::DayOfWeek() const {
  // Sakamoto's method, in 64 bits so no year can overflow it.
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return 0;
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
  if (result.day > length && length > 0) result.day = length;
  return result;
}

int DateTime::WholeYearsBetween(const DateTime& from, const DateTime& to) {
  const long long diff = static_cast<long long>(to.year) - from.year;
  const int years = diff > 20000 ? 20000 : (diff < -20000 ? -20000 : static_cast<int>(diff));
  return to < from.AddYears(years) ? years - 1 : years;
}

std::string DateTime::Format(std::string_view fmt) const {
  std::string out;
  std::size_t i = 0;
  while (i < fmt.size()) {
    const char c = fmt[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = fmt.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? fmt.size() : end;
      out.append(fmt.substr(i + 1, stop - i - 1));
      i = stop == fmt.size() ? stop : stop + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < fmt.size()) out += fmt[i + 1];
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < fmt.size() && fmt[i + run] == c) ++run;
    const int n = static_cast<int>(run);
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
          out += MonthName(month).substr(0, 3);
        } else {
          AppendNumber(out, month, n);
        }
        break;
      case 'd':
        if (n >= 4) {
          out += kDays[DayOfWeek()];
        } else if (n == 3) {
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
  NowState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  previous_ = s.override;
  s.override = now;
}

ScopedNow::~ScopedNow() { DateTime::SetNowOverride(previous_); }

}  // namespace eng
