#include "Support/KilledRecording.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace halden::test
{

namespace
{
constexpr int REPORT_TIMEOUT_MS = 120000;
constexpr int POLL_MS = 20;

bool waitForChildExit(pid_t child, int& status)
{
    for (const auto start = juce::Time::getMillisecondCounter();
         juce::Time::getMillisecondCounter() - start < (juce::uint32) REPORT_TIMEOUT_MS;)
    {
        if (::waitpid(child, &status, WNOHANG) == child)
            return true;
        juce::Thread::sleep(POLL_MS);
    }
    return false;
}
} // namespace

juce::File KilledRecording::getChildExecutable()
{
    return juce::File(HALDEN_KILLED_RECORDING_EXECUTABLE);
}

SimulatedDeviceSpec KilledRecording::makeCard()
{
    SimulatedDeviceSpec spec;
    spec.name = "Crash Card";
    spec.inputChannelNames = SimulatedDeviceSpec::makeInputNames(2);
    spec.sampleRate = 48000.0;
    spec.blockSize = 256;
    spec.clock = SimulatedDeviceSpec::Clock::stepped;
    spec.signal = inputAt;
    return spec;
}

float KilledRecording::inputAt(int channel, juce::int64 sampleIndex, double sampleRate)
{
    const auto frequency = channel == 0 ? 443.0 : 1009.0;
    return (float) ((0.5 - 0.15 * channel) *
                    std::sin(juce::MathConstants<double>::twoPi * frequency * (double) sampleIndex / sampleRate));
}

juce::String KilledRecording::writeReport(const std::vector<Take>& takes)
{
    juce::StringArray lines;
    for (auto& take : takes)
        lines.add(juce::StringArray{take.fileName, juce::String(take.firstChannel), juce::String(take.firstInputSample),
                                    juce::String(take.numSamples)}
                      .joinIntoString("\t"));
    return lines.joinIntoString("\n") + "\n";
}

std::optional<std::vector<KilledRecording::Take>> KilledRecording::readReport(const juce::String& text)
{
    std::vector<Take> takes;
    for (auto& line : juce::StringArray::fromLines(text.trim()))
    {
        const auto fields = juce::StringArray::fromTokens(line, "\t", {});
        if (fields.size() != 4)
            return std::nullopt;
        takes.push_back(
            {fields[0], fields[1].getIntValue(), fields[2].getLargeIntValue(), fields[3].getLargeIntValue()});
    }
    if (takes.empty())
        return std::nullopt;
    return takes;
}

KilledRecording::Outcome KilledRecording::recordAndKill(const juce::File& document, double seconds)
{
    Outcome outcome;
    const auto report = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getNonexistentChildFile("killed-recording", ".txt", false);

    const auto executable = getChildExecutable().getFullPathName().toStdString();
    const auto documentPath = document.getFullPathName().toStdString();
    const auto reportPath = report.getFullPathName().toStdString();
    const auto secondsText = juce::String(seconds).toStdString();
    char* arguments[] = {const_cast<char*>(executable.c_str()), const_cast<char*>(documentPath.c_str()),
                         const_cast<char*>(reportPath.c_str()), const_cast<char*>(secondsText.c_str()), nullptr};

    // The child shares this process's home, temp folder and display.
    pid_t child = 0;
    if (::posix_spawn(&child, executable.c_str(), nullptr, nullptr, arguments, environ) != 0)
    {
        outcome.problem = "the child did not start: " + juce::String(executable);
        return outcome;
    }

    int status = 0;
    bool exited = false;
    for (const auto start = juce::Time::getMillisecondCounter();
         !report.existsAsFile() && juce::Time::getMillisecondCounter() - start < (juce::uint32) REPORT_TIMEOUT_MS;)
    {
        if (::waitpid(child, &status, WNOHANG) == child)
        {
            exited = true;
            break;
        }
        juce::Thread::sleep(POLL_MS);
    }

    if (!exited)
    {
        ::kill(child, SIGKILL);
        exited = waitForChildExit(child, status);
    }

    outcome.killed = exited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (auto takes = readReport(report.loadFileAsString()))
        outcome.takes = *takes;
    else
        outcome.problem = "the child reported no takes (exit status " + juce::String(status) + ")";

    report.deleteFile();
    return outcome;
}

} // namespace halden::test
