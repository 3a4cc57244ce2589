#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <spawn.h>
#include <string>
#include <vector>

namespace halden::test
{

/** Starts a program without a shell; `environment` ("NAME=value") replaces those variables of the
    test's own. Its pid, or -1 when it could not start. */
int spawnProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 posix_spawn_file_actions_t* actions);

/** Ends a program this process spawned: asked first, killed when it does not end soon, reaped. */
void stopProgram(int pid);

/** A program started without a shell; stopped when this goes if still running. */
class SpawnedProcess
{
public:
    /** A program of the display, with DISPLAY set; `environment` ("NAME=value") replaces those
        variables of the test's own. Its standard error goes to a file, which is copied into the
        test's own standard error when this goes, so that a sanitizer's report or a crash's message
        shows beside the test's failure; its output goes nowhere. */
    SpawnedProcess(const std::string& executable, const std::string& display,
                   const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {});
    /** A program with arguments; its standard output and errors go to those files, or nowhere
        where a path is empty. */
    SpawnedProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& outputFile = {}, const std::string& errorFile = {});
    ~SpawnedProcess();

    bool isStarted() const { return pid > 0; }
    int getPid() const { return pid; }

    /** The exit code once the process has ended within the time-out; nothing otherwise. */
    std::optional<int> waitForExit(int timeoutMs);
    /** True once the process has ended; does not wait. */
    bool hasEnded() { return waitForExit(0).has_value(); }

    /** "ended with code N" (or "is running"), for a test's failure message. */
    std::string describeState();

    /** Asks the process to end (killed when it does not) and returns once it has gone. */
    void terminate();

private:
    std::string executable;
    juce::File capturedErrors; // of a display's program, shown when this goes
    int pid = -1;
    std::optional<int> exitCode;
};

} // namespace halden::test
