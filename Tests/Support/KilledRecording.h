#pragma once

#include "Support/SimulatedAudioIODevice.h"

#include <optional>
#include <vector>

namespace halden::test
{

/** A recording that ends as a crash or a power cut ends it: a child process (the test program
    "halden_killed_recording") builds the application core with a simulated sound card, opens a
    project, presses the edit window's Record button and records a few seconds of known input;
    once every take has written what it was given, the child reports and the test ends it with
    SIGKILL, mid-take. The test process then looks at what is left.

    The child steps its sound card itself, so the report says exactly which input samples each
    take was given. The parent and the child share the card and its input through this class.
*/
class KilledRecording
{
public:
    /** What one take was given before the kill. */
    struct Take
    {
        juce::String fileName;
        int firstChannel = 0;
        juce::int64 firstInputSample = 0, numSamples = 0;
    };

    struct Outcome
    {
        std::vector<Take> takes;
        bool killed = false; // the child ended by SIGKILL, as the test meant
        juce::String problem;
    };

    /** Records `seconds` of input in the project of `document` in a child and kills it there. */
    static Outcome recordAndKill(const juce::File& document, double seconds);

    /** The child's card: a stepped clock and two inputs. */
    static SimulatedDeviceSpec makeCard();

    /** Input `channel` at the card's sample `sampleIndex`: a sine whose every sample differs
        from its neighbours, so a lost or shifted sample shows. */
    static float inputAt(int channel, juce::int64 sampleIndex, double sampleRate);

    static juce::String writeReport(const std::vector<Take>&);
    static std::optional<std::vector<Take>> readReport(const juce::String&);

private:
    static juce::File getChildExecutable();
};

} // namespace halden::test
