/*
 * Checks three helpers: the time formatter against a table of values, the stream factory against a
 * real temporary file and a web address, and the timer under a running message loop. The tests
 * share no state.
 */
#include "Support/MessageLoop.h"

#include "Core/Utilities.h"

#include <gtest/gtest.h>

namespace
{

TEST(FormatTime, GivesHoursMinutesSecondsAndOptionalHundredths)
{
    struct Case
    {
        double seconds;
        bool withHundredths;
        const char* expected;
    };
    // Hundredths are cut off, not rounded: 3725.987 is 1 x 3600 + 2 x 60 + 5.987 and gives .98.
    // Hours never wrap into days, and 360000 seconds widens them to three digits.
    const Case cases[] = {
        {3725.987, true, "01:02:05.98"}, {3725.987, false, "01:02:05"}, {0.0, true, "00:00:00.00"},
        {59.999, false, "00:00:59"},     {90000.0, false, "25:00:00"},  {360000.0, false, "100:00:00"},
        {-5.0, false, "00:00:-5"},       {-65.5, true, "00:-1:-5.-50"}, {0.05, true, "00:00:00.05"},
    };

    for (const auto& c : cases)
        EXPECT_EQ(Orvantis::formatTime(c.seconds, c.withHundredths), c.expected) << c.seconds;
}

TEST(CreateOutputStream, AppendsToLocalFilesAndRefusesOtherUrls)
{
    auto file = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden", ".txt");
    file.replaceWithText("old");
    {
        // The inner scope destroys the stream before the file is read back, so that no text is
        // still held in a buffer.
        auto stream = Orvantis::createOutputStream(juce::URL(file));
        ASSERT_NE(stream, nullptr);
        stream->writeText("new", false, false, nullptr);
    }
    EXPECT_EQ(file.loadFileAsString(), "oldnew");
    file.deleteFile();

    EXPECT_EQ(Orvantis::createOutputStream(juce::URL("https://example.com/upload")), nullptr);
}

TEST(AnyTimer, CallsItsFunctionOnEveryTick)
{
    Orvantis::AnyTimer timer;
    int ticks = 0;
    timer.callback = [&] { ++ticks; };
    timer.startTimer(10);

    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return ticks >= 3; }, 2000));
    timer.stopTimer();
}

} // namespace
