/*
 * Launches child programs with posix_spawn, sends their output to files or /dev/null, and ends and
 * reaps them. Both constructors build file actions and pass them to spawnProgram, which merges the
 * environment and yields a pid or -1. From then on pid and exitCode hold the state: waitForExit
 * polls and stores the code, and terminate and the destructor call stopProgram only while no code
 * is stored. That order matters because a reaped pid may be given to another process.
 */
#include "Support/SpawnedProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace halden::test
{

namespace
{
// Polls every 10 ms without blocking. waitpid gives 0 while the child runs; once it gives the pid,
// the child has been reaped and its status is dropped here.
bool hasEnded(int pid, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void sendOutputTo(posix_spawn_file_actions_t& actions, int descriptor, const std::string& path)
{
    if (path.empty())
        posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, descriptor, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}
} // namespace

int spawnProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                 posix_spawn_file_actions_t* actions)
{
    // These pointers borrow the strings' own storage, so the strings must stay unchanged until
    // posix_spawn returns.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Compares names up to and including the '=', so a replacement "DISPLAY=:5" matches on the 8
    // characters "DISPLAY=" and leaves an inherited "DISPLAYX=1" alone.
    const auto isReplaced = [&](const std::string& variable)
    {
        for (const auto& extra : extraEnvironment)
            if (variable.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0)
                return true;
        return false;
    };

    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (!isReplaced(*variable))
            environment.emplace_back(*variable);

    // Taken only after the list is complete, since a growing vector moves its strings and would
    // leave these pointers dangling.
    std::vector<char*> envp;
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
        return -1;

    return pid;
}

// A server that does not end on request (seen once on a loaded machine) must not hold the test
// process, and with it the run, until the run's time-out.
void stopProgram(int pid)
{
    // A failed start leaves -1 here, and kill() with -1 would signal every process this user may
    // signal; 0 would signal the test's own group.
    if (pid <= 0)
        return;

    kill(pid, SIGTERM);
    if (hasEnded(pid, std::chrono::seconds(10)))
        return;

    kill(pid, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this blocking wait ends with the child reaped rather than left
    // as a zombie.
    waitpid(pid, &status, 0);
}

SpawnedProcess::SpawnedProcess(const std::string& executableToRun, const std::string& display,
                               const std::vector<std::string>& environment, const std::vector<std::string>& arguments)
    : executable(executableToRun), capturedErrors(juce::File::createTempFile(".stderr"))
{
    // Neither output may hold the test's pipes open should it outlive the test, so standard error
    // goes to a file of its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    sendOutputTo(actions, 1, {});
    sendOutputTo(actions, 2, capturedErrors.getFullPathName().toStdString());
    auto variables = environment;
    // Passed as a replacement, so spawnProgram leaves out an inherited DISPLAY.
    variables.push_back("DISPLAY=" + display);
    std::vector<std::string> command{executable};
    command.insert(command.end(), arguments.begin(), arguments.end());
    pid = spawnProgram(command, variables, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                               const std::string& outputFile, const std::string& errorFile)
    : executable(arguments.empty() ? std::string() : arguments.front())
{
    // Its output must not hold the test's pipes open should it outlive the test.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    sendOutputTo(actions, 1, outputFile);
    sendOutputTo(actions, 2, errorFile);
    pid = spawnProgram(arguments, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

SpawnedProcess::~SpawnedProcess()
{
    // Stopping comes before the error file is read, so that the child's last messages are in it.
    if (!exitCode)
        stopProgram(pid);

    // Only the display constructor sets this file.
    if (capturedErrors == juce::File())
        return;

    const auto errors = capturedErrors.loadFileAsString();
    if (errors.isNotEmpty())
        std::cerr << "--- standard error of " << executable << " (" << pid << ") ---\n"
                  << errors << "--- end of its standard error ---" << std::endl;
    capturedErrors.deleteFile();
}

std::string SpawnedProcess::describeState()
{
    // hasEnded() also stores the exit code that is read below.
    if (!hasEnded())
        return executable + " is running";
    return executable + " ended with code " + std::to_string(*exitCode) + " (its standard error follows the test)";
}

std::optional<int> SpawnedProcess::waitForExit(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);

    while (!exitCode && pid > 0)
    {
        int status = 0;
        // A signal's death is reported as a shell does: SIGKILL, 9, gives 137. The check comes
        // before the deadline, so a time-out of 0 still looks once.
        if (waitpid(pid, &status, WNOHANG) == pid)
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (std::chrono::steady_clock::now() > deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    return exitCode;
}

void SpawnedProcess::terminate()
{
    if (exitCode || pid <= 0)
        return;
    stopProgram(pid);
    // Gives 143 whichever signal ended it, and keeps the destructor from signalling the reaped
    // pid.
    exitCode = 128 + SIGTERM;
}

} // namespace halden::test
