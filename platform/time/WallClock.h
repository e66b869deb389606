#pragma once
// The device's local date and time, for features that follow the calendar (daily rewards, the free
// spin). A DateTime is an instant with the UTC offset it was read in; WallClock reads the system
// clock unless a test or the driver has set it by hand.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Engine.h"

namespace mr {

struct DateTime {
    int64_t unixTicks = 0;  // 100 ns units since 1970-01-01 00:00 UTC
    int offsetMinutes = 0;  // local time minus UTC

    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // Local calendar fields.
    int year() const;
    int month() const;      // 1..12
    int day() const;        // 1..31
    int dayOfYear() const;  // 1..366
    int hour() const;
    int minute() const;
    int second() const;
    // The local calendar day as a count of days since 1970-01-01 (for whole-day differences).
    int64_t localDay() const;

    DateTime addSeconds(double seconds) const;
    // Hours from earlier to this instant (negative when earlier is later).
    double hoursSince(const DateTime& earlier) const;

    // ISO 8601 local time with seven fractional digits and the offset: 2025-03-01T10:15:30.0000000+01:00.
    std::string roundTrip() const;
    // Reads roundTrip()'s form back (a trailing "Z" counts as +00:00); nothing for any other text.
    static std::optional<DateTime> parseRoundTrip(const std::string& text);
    // A local time given by its fields.
    static DateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int offsetMinutes = 0);
};

class WallClock : public EngineSystem {
public:
    static WallClock& of(Engine& engine);

    DateTime now() const;
    void set(const DateTime& time) { fixed_ = time; }
    void advance(double seconds);  // moves a set clock; sets it from the system clock first if needed
    void useSystemClock() { fixed_.reset(); }
    bool isSet() const { return fixed_.has_value(); }

    static DateTime systemNow();

private:
    std::optional<DateTime> fixed_;
};

}  // namespace mr
