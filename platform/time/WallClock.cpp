/*
 * Converts between UTC ticks and local calendar fields, reads and writes the round-trip text form,
 * and supplies the current time. A DateTime stores only its instant and offset; each calendar
 * getter shifts the ticks by the offset, splits them into a day number and a time of day, and
 * works out the date from the day number. WallClock returns a fixed time when one is set and the
 * system time otherwise.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace mr {

namespace {

constexpr int64_t kTicksPerDay = 86'400LL * DateTime::kTicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the very end, so month lengths before it
    // never vary. January and February therefore belong to the previous year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the 153/5 step yields the 31 and 30 day pattern of the months from March
    // on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 2025-03-01: era 5, yoe 25, doy 0,
    // doe 9131, so 730485 + 9131 - 719468 = 20148.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

// Inverse of daysFromCivil: 20148 gives era 5, doe 9131, yoe 25, doy 0, and so 1 March 2025.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// C++ division truncates towards zero; rounding down instead puts the tick before 1970 in day -1,
// not day 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t localTicks(const DateTime& t) {
    return t.unixTicks + t.offsetMinutes * 60LL * DateTime::kTicksPerSecond;
}
int64_t localDays(const DateTime& t) {
    return floorDiv(localTicks(t), kTicksPerDay);
}
// Stays within 0 and one day even before 1970, because localDays rounds down.
int64_t ticksOfDay(const DateTime& t) {
    return localTicks(t) - localDays(t) * kTicksPerDay;
}

// Reads exactly count digits; out may hold a partial value when this returns false.
bool digits(const std::string& s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

int64_t DateTime::localDay() const {
    return localDays(*this);
}
int DateTime::year() const {
    return civilFromDays(localDays(*this)).year;
}
int DateTime::month() const {
    return static_cast<int>(civilFromDays(localDays(*this)).month);
}
int DateTime::day() const {
    return static_cast<int>(civilFromDays(localDays(*this)).day);
}
// 1 March 2025 is day 20148 and 1 January is 20089, so the result is 59 + 1 = 60.
int DateTime::dayOfYear() const {
    const Civil c = civilFromDays(localDays(*this));
    return static_cast<int>(localDays(*this) - daysFromCivil(c.year, 1, 1)) + 1;
}
int DateTime::hour() const {
    return static_cast<int>(ticksOfDay(*this) / (3600LL * kTicksPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(ticksOfDay(*this) / (60LL * kTicksPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticksOfDay(*this) / kTicksPerSecond % 60);
}

// Rounds to the nearest tick and keeps the offset, even across a daylight saving change.
DateTime DateTime::addSeconds(double seconds) const {
    DateTime t = *this;
    t.unixTicks += static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
    return t;
}

// Both tick counts are UTC, so differing offsets do not matter.
double DateTime::hoursSince(const DateTime& earlier) const {
    return static_cast<double>(unixTicks - earlier.unixTicks) /
           (3600.0 * static_cast<double>(kTicksPerSecond));
}

std::string DateTime::roundTrip() const {
    const Civil c = civilFromDays(localDays(*this));
    const int64_t fraction = ticksOfDay(*this) % kTicksPerSecond;
    // The sign is printed separately, so -90 minutes comes out as -01:30 and not with a minus in
    // both parts.
    const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", c.year, c.month, c.day,
                  hour(), minute(), second(), static_cast<long long>(fraction), offsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return buf;
}

std::optional<DateTime> DateTime::parseRoundTrip(const std::string& s) {
    int y, mo, d, h, mi, sec;
    // The length test comes before the direct indexing, which needs the 19 characters of date and
    // time.
    if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
        !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' ||
        !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, sec))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    size_t at = 19;
    int64_t fraction = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        int count = 0;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            // Digits after the seventh are dropped, not rounded.
            if (count < 7) fraction = fraction * 10 + (s[at] - '0');
            ++count;
            ++at;
        }
        if (count == 0) return std::nullopt;
        // Pads to seven digits, turning .5 into 5000000 ticks, half a second.
        for (; count < 7; ++count) fraction *= 10;
    }
    int offset = 0;
    if (at < s.size() && s[at] == 'Z') {
        ++at;
    } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
        int oh, om;
        if (!digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' ||
            !digits(s, at + 4, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offset = (oh * 60 + om) * (s[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    // Anything left after the offset makes the text invalid.
    if (at != s.size()) return std::nullopt;
    DateTime t = local(y, mo, d, h, mi, sec, offset);
    // 31 February 2025 would roll over to 3 March, so a changed day exposes a date that does not
    // exist.
    if (t.day() != d) return std::nullopt;  // 31 February and its kin
    t.unixTicks += fraction;
    return t;
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int offsetMinutes) {
    const int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t localSeconds = days * 86'400LL + hour * 3600LL + minute * 60LL + second;
    // Subtracting the offset gives UTC: 10:15:30 at +60 minutes is stored as 09:15:30.
    return {(localSeconds - offsetMinutes * 60LL) * kTicksPerSecond, offsetMinutes};
}

// Adds the clock to the engine on first use, so callers need not register it.
WallClock& WallClock::of(Engine& engine) {
    if (auto* c = engine.system<WallClock>()) return *c;
    return engine.addSystem<WallClock>();
}

DateTime WallClock::now() const {
    return fixed_ ? *fixed_ : systemNow();
}

// Leaves the clock fixed: after this, now() stands still until the next advance(), set() or
// useSystemClock().
void WallClock::advance(double seconds) {
    fixed_ = now().addSeconds(seconds);
}

DateTime WallClock::systemNow() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(since / 1'000'000'000LL);
    std::tm local{};
    // Asked for this very instant, so the offset includes any daylight saving in force.
    localtime_r(&seconds, &local);
    return {since / 100, static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace mr
