#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace halden::bench
{

/** The times of repeated runs of one piece of work, with their median and spread. */
struct Timings
{
    std::vector<double> seconds;

    double median() const;
    double fastest() const;
    double slowest() const;
    /** The time that `fraction` of the runs take at most (0.95: the 95th percentile). */
    double percentile(double fraction) const;
    /** "median 1.23 s (1.20 .. 1.31, 5 runs)" */
    juce::String describe() const;
};

/** Seconds of wall-clock time that `work` takes. */
double timeOnce(const std::function<void()>& work);

/** Times our way and a reference way of doing the same work in one run: round after round,
    alternating which side goes first, so that load from others on this shared machine falls on
    both sides alike. Then prints both sides side by side, the ratio of their medians (and the
    spread of the ratios per round) against the aim, and says plainly when the aim is missed.
*/
class SideBySide
{
public:
    struct Side
    {
        juce::String name;
        std::function<void()> work;
        Timings timings{};
    };

    SideBySide(juce::String title, Side ours, Side reference);

    void run(int rounds);

    /** Prints the comparison; answers whether ours takes at most `aimRatio` times the reference. */
    bool report(double aimRatio) const;

    const Timings& getOurTimings() const { return ours.timings; }

private:
    juce::String title;
    Side ours, reference;
};

/** Prints a rate against an absolute aim ("at least aim x real time"); answers whether it is met. */
bool reportRealTimeFactor(const juce::String& title, const Timings&, double audioSeconds, double aim);

/** Prints a "met" or a plain "MISSED" line for an aim. */
bool reportAim(bool met, const juce::String& what);

/** Runs a command line to its end; answers false (and prints why) when it fails. */
bool runCommand(const juce::StringArray& arguments);

} // namespace halden::bench
