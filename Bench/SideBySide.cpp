/*
 * Times work in seconds of wall-clock time and turns the samples into printed statistics and
 * verdicts on aims. SideBySide::run must come before report: it appends one sample to each side
 * per round, so equal indices in the two lists belong to the same round. Every verdict goes
 * through reportAim, which hands its flag back so that callers can combine results into an exit
 * code. runCommand stands apart and lets a piece of timed work be an external program.
 */
#include "SideBySide.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace halden::bench
{

namespace
{
// Takes a copy, so sorting leaves the caller's samples in the order of the runs, which report()
// relies on to pair rounds. An even count averages the middle two: 1, 2, 4, 8 gives (2 + 4) / 2 =
// 3.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;

    std::sort(values.begin(), values.end());
    auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}
} // namespace

double Timings::median() const
{
    return medianOf(seconds);
}

double Timings::fastest() const
{
    return seconds.empty() ? 0.0 : *std::min_element(seconds.begin(), seconds.end());
}

double Timings::slowest() const
{
    return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end());
}

double Timings::percentile(double fraction) const
{
    if (seconds.empty())
        return 0.0;

    // The nearest rank: the smallest time that at least this fraction of the runs do not exceed.
    auto sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1, hence the - 1 below. Five runs at 0.95 give ceil(4.75) = 5, the slowest;
    // a fraction of 0 gives rank 0, which the limit raises to 1.
    const auto rank = (size_t) std::ceil(fraction * (double) sorted.size());
    return sorted[juce::jlimit((size_t) 1, sorted.size(), rank) - 1];
}

juce::String Timings::describe() const
{
    return "median " + juce::String(median(), 2) + " s (" + juce::String(fastest(), 2) + " .. " +
           juce::String(slowest(), 2) + ", " + juce::String((int) seconds.size()) + " runs)";
}

double timeOnce(const std::function<void()>& work)
{
    auto start = juce::Time::getMillisecondCounterHiRes();
    work();
    return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
}

SideBySide::SideBySide(juce::String t, Side o, Side r)
    : title(std::move(t)), ours(std::move(o)), reference(std::move(r))
{
}

void SideBySide::run(int rounds)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto& first = round % 2 == 0 ? ours : reference;
        auto& second = round % 2 == 0 ? reference : ours;
        first.timings.seconds.push_back(timeOnce(first.work));
        second.timings.seconds.push_back(timeOnce(second.work));
        std::cout << "  " << title << ", round " << round + 1 << ": " << ours.name << " " << ours.timings.seconds.back()
                  << " s, " << reference.name << " " << reference.timings.seconds.back() << " s" << std::endl;
    }
}

bool SideBySide::report(double aimRatio) const
{
    std::vector<double> ratios;

    // These ratios only show the spread; the verdict rests on the ratio of medians.
    for (size_t i = 0; i < ours.timings.seconds.size() && i < reference.timings.seconds.size(); ++i)
        ratios.push_back(ours.timings.seconds[i] / reference.timings.seconds[i]);

    // With no rounds run this is 0 / 0, a NaN, which fails the comparison below and so counts as a
    // missed aim.
    auto ratio = ours.timings.median() / reference.timings.median();
    auto perRound = Timings{ratios};

    std::cout << title << "\n"
              << "  ours (" << ours.name << "): " << ours.timings.describe() << "\n"
              << "  reference (" << reference.name << "): " << reference.timings.describe() << "\n"
              << "  ratio of medians ours / reference = " << juce::String(ratio, 3) << " (per round "
              << juce::String(perRound.fastest(), 3) << " .. " << juce::String(perRound.slowest(), 3)
              << "); aim <= " << aimRatio << std::endl;

    return reportAim(ratio <= aimRatio, title + ": ratio " + juce::String(ratio, 3) + " against an aim of at most " +
                                            juce::String(aimRatio));
}

bool reportRealTimeFactor(const juce::String& title, const Timings& timings, double audioSeconds, double aim)
{
    // Time divides here, so the slowest run gives the lowest factor and is printed first: 180 s of
    // audio in 2 s is 90x, in 3 s 60x.
    auto factor = audioSeconds / timings.median();
    std::cout << title << "\n"
              << "  " << timings.describe() << " for " << audioSeconds << " s of audio\n"
              << "  real-time factor " << juce::String(factor, 1) << "x ("
              << juce::String(audioSeconds / timings.slowest(), 1) << " .. "
              << juce::String(audioSeconds / timings.fastest(), 1) << "); aim >= " << aim << "x" << std::endl;

    return reportAim(factor >= aim, title + ": " + juce::String(factor, 1) + "x real time against an aim of at least " +
                                        juce::String(aim) + "x");
}

bool reportAim(bool met, const juce::String& what)
{
    std::cout << (met ? "  AIM MET: " : "  AIM MISSED: ") << what << "\n" << std::endl;
    return met;
}

bool runCommand(const juce::StringArray& arguments)
{
    juce::ChildProcess process;

    if (!process.start(arguments))
    {
        std::cerr << "Cannot start " << arguments[0] << std::endl;
        return false;
    }

    // Drain the output before waiting: a child that fills the pipe would block, and the unlimited
    // wait would never end.
    auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish(-1);

    if (process.getExitCode() != 0)
    {
        std::cerr << arguments.joinIntoString(" ") << " failed:\n" << output << std::endl;
        return false;
    }

    return true;
}

} // namespace halden::bench
