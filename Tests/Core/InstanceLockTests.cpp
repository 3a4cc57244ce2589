/*
 * Checks that InstanceLock keeps other processes out while it lives, and which folder it uses by
 * default. Record locks taken with fcntl belong to a process and do not conflict within it, so the
 * rival lock is taken in a forked child that talks to the test through two pipes. The folder tests
 * change environment variables for the length of one case and compare the result with a folder
 * under a temporary root.
 */
#include "Core/InstanceLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <list>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Orvantis::InstanceLock;

/** Sets an environment variable (or clears it, for null) until this goes. */
class ScopedVariable
{
public:
    ScopedVariable(const char* nameToSet, const char* value) : name(nameToSet)
    {
        // Copied into a string before the change, since the pointer from getenv may not survive
        // setenv.
        if (const auto* old = std::getenv(name))
            previous = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

/** Another process's lock on a file, taken the plain way, held until this goes. */
class LockInAnotherProcess
{
public:
    // The child tries the lock, answers with one byte and then waits. The constructor returns only
    // after that answer, so `held` is final and the lock, if taken, is in force.
    explicit LockInAnotherProcess(const juce::File& file)
    {
        int toParent[2], toChild[2];
        if (pipe(toParent) != 0 || pipe(toChild) != 0)
            return;

        // Fetched before the fork, so the child needs no string handling of its own.
        const auto* path = file.getFullPathName().toRawUTF8();
        pid = fork();
        if (pid == 0)
        {
            // Only calls that are safe between fork and exit in a threaded process.
            close(toParent[0]);
            // The child must drop its copy of this end, or its read below would never see the pipe
            // close.
            close(toChild[1]);
            // The empty braces zero the start and the length; a length of zero locks up to the end
            // of the file, however far it grows.
            struct flock whole
            {
            };
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const int fd = open(path, O_RDWR | O_CREAT, 0600);
            // F_SETLK does not wait: when another process has the lock it fails at once and the
            // answer is 'n'.
            const char taken = fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0 ? 'y' : 'n';
            (void) !write(toParent[1], &taken, 1);
            // Nothing is ever sent here. The read returns when the parent closes its end, which is
            // the sign to finish.
            char done = 0;
            (void) !read(toChild[0], &done, 1);
            // Leaves without running the destructors and exit handlers copied from the test
            // program. The end of the process frees the lock.
            _exit(0);
        }

        // With this end closed here too, a child that dies without answering gives end of file and
        // `held` stays false, instead of a read that hangs.
        close(toParent[1]);
        close(toChild[0]);
        release = toChild[1];
        char taken = 0;
        held = read(toParent[0], &taken, 1) == 1 && taken == 'y';
        close(toParent[0]);
    }

    ~LockInAnotherProcess()
    {
        if (pid <= 0)
            return;
        // This must come before waitpid, or parent and child would wait for each other. Once
        // waitpid returns, the lock is free.
        close(release);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    bool held = false;

private:
    // Stays at -1 when a pipe or the fork fails, which tells the destructor there is no child to
    // end.
    pid_t pid = -1;
    int release = -1;
};

/** True when another process can take the lock on the file now. */
bool anotherProcessCanLock(const juce::File& file)
{
    // The temporary goes at the end of this statement, after `held` is read, so the probe leaves
    // no lock behind.
    return LockInAnotherProcess(file).held;
}

class InstanceLockTest : public testing::Test
{
protected:
    ~InstanceLockTest() override { root.deleteRecursively(); }

    juce::File root = juce::File::createTempFile("instance-lock");
    // The folder "run" does not exist yet; the first test relies on the lock to make it.
    juce::File lockFile = root.getChildFile("run/program.lock");
};

TEST_F(InstanceLockTest, IsHeldOnAFreeFileInAFolderItMakesAndKeepsOthersOutUntilItGoes)
{
    {
        InstanceLock lock(lockFile);
        EXPECT_TRUE(lock.isHeld());
        EXPECT_TRUE(lockFile.existsAsFile());
        EXPECT_FALSE(anotherProcessCanLock(lockFile));
    }
    EXPECT_TRUE(anotherProcessCanLock(lockFile));
}

TEST_F(InstanceLockTest, IsNotHeldWhileAnotherProcessHoldsTheFile)
{
    ASSERT_TRUE(lockFile.getParentDirectory().createDirectory());
    {
        LockInAnotherProcess other(lockFile);
        ASSERT_TRUE(other.held);
        EXPECT_FALSE(InstanceLock(lockFile).isHeld());
    }
    EXPECT_TRUE(InstanceLock(lockFile).isHeld()) << "free again once the other process has ended";
}

TEST_F(InstanceLockTest, AFileThatCannotBeMadeKeepsNobodyOut)
{
    // No folder can be made under /proc, even by root. Failing to make the file must not look like
    // another running instance, so the lock counts as held.
    EXPECT_TRUE(InstanceLock(juce::File("/proc/no-such-folder/program.lock")).isHeld());
}

struct FolderCase
{
    const char* name;
    const char* runtime; // in the root; null: unset; empty or "./..." set as written
    const char* cache;   // likewise
    const char* expected;
};

class InstanceLockFolder : public testing::TestWithParam<FolderCase>
{
protected:
    ~InstanceLockFolder() override { root.deleteRecursively(); }

    // Gives the full path of a child of the root, and passes null, empty and dotted values through
    // unchanged. The strings live in a list, whose elements stay in place as it grows, so earlier
    // pointers remain valid.
    const char* inRoot(const char* child)
    {
        if (child == nullptr || *child == '\0' || *child == '.')
            return child;
        return paths.emplace_back(root.getChildFile(child).getFullPathName()).toRawUTF8();
    }

    juce::File root = juce::File::createTempFile("instance-lock-folder");
    std::list<juce::String> paths;
};

TEST_P(InstanceLockFolder, IsTheUsersRuntimeFolderOrElseTheCacheFolder)
{
    const auto& c = GetParam();
    // Only "run" is made. "gone" stays missing and is passed over, while the cache folder is
    // accepted without existing.
    root.getChildFile("run").createDirectory();
    // HOME is replaced as well, so the last fallback, home/.cache, also falls under the root.
    ScopedVariable home("HOME", inRoot("home"));
    ScopedVariable runtime("XDG_RUNTIME_DIR", inRoot(c.runtime));
    ScopedVariable cache("XDG_CACHE_HOME", inRoot(c.cache));

    EXPECT_EQ(InstanceLock::getDefaultFolder(), root.getChildFile(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Environments, InstanceLockFolder,
                         testing::Values(FolderCase{"RuntimeFolder", "run", "cache", "run"},
                                         FolderCase{"MissingRuntimeFolder", "gone", "cache", "cache"},
                                         FolderCase{"RelativeRuntimeFolder", "./run", "cache", "cache"},
                                         FolderCase{"EmptyRuntimeFolder", "", "cache", "cache"},
                                         FolderCase{"NoRuntimeFolder", nullptr, "cache", "cache"},
                                         FolderCase{"NoFolderButHome", nullptr, nullptr, "home/.cache"},
                                         FolderCase{"EmptyCacheFolder", nullptr, "", "home/.cache"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
