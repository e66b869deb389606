// The wall clock's dates: the round-trip text form the daily features store, and calendar fields.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/time/WallClock.h"

namespace mr::test {
namespace {

TEST(WallClock, RoundTripTextReadsBackToTheSameInstant) {
    // The last argument is the offset from UTC in minutes, so 60 is written as +01:00.
    const DateTime t = DateTime::local(2025, 3, 1, 10, 15, 30, 60);
    EXPECT_EQ(t.roundTrip(), "2025-03-01T10:15:30.0000000+01:00");
    const auto back = DateTime::parseRoundTrip(t.roundTrip());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->unixTicks, t.unixTicks);
    // Equal ticks alone would not show that the offset came back too.
    EXPECT_EQ(back->offsetMinutes, 60);
    const auto fraction = DateTime::parseRoundTrip("2024-12-31T23:59:59.1234567-05:30");
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->roundTrip(), "2024-12-31T23:59:59.1234567-05:30");
    EXPECT_EQ(fraction->dayOfYear(), 366);
}

TEST(WallClock, TextThatIsNotADateIsRefused) {
    // Among these are a month 13, a 30 February, an hour 25, a space in place of the T and text
    // after a full date.
    for (const char* bad :
         {"", "yesterday", "2025-13-01T10:15:30.0000000+01:00", "2025-02-30T10:15:30+01:00",
          "2025-03-01 10:15:30", "2025-03-01T10:15:30.0000000+01:00junk", "2025-03-01T25:00:00Z"})
        EXPECT_FALSE(DateTime::parseRoundTrip(bad)) << bad;
    // A missing fraction and a Z offset are both accepted.
    EXPECT_TRUE(DateTime::parseRoundTrip("2025-03-01T10:15:30Z"));
}

TEST(WallClock, CalendarFieldsFollowTheLocalOffset) {
    const DateTime t = DateTime::local(2025, 1, 1, 0, 30, 0, 120);  // 22:30 UTC the day before
    EXPECT_EQ(t.year(), 2025);
    EXPECT_EQ(t.dayOfYear(), 1);
    EXPECT_EQ(t.hour(), 0);
    EXPECT_EQ(t.minute(), 30);
    // One hour back is 23:30 on 31 December 2024 in local time.
    EXPECT_EQ(t.addSeconds(-3600).dayOfYear(), 366);  // 2024 was a leap year
    EXPECT_DOUBLE_EQ(t.addSeconds(90 * 60).hoursSince(t), 1.5);
}

TEST(WallClock, ASetClockStaysUntilMoved) {
    Engine engine;
    WallClock& clock = WallClock::of(engine);
    clock.set(DateTime::local(2025, 6, 1, 8));
    // Engine time does not move a clock that was set.
    engine.advance(2.0f);
    EXPECT_EQ(clock.now().hour(), 8);
    // Thirty hours after 08:00 on 1 June is 14:00 on 2 June.
    clock.advance(3600 * 30);
    EXPECT_EQ(clock.now().day(), 2);
    EXPECT_EQ(clock.now().hour(), 14);
}

}  // namespace
}  // namespace mr::test
