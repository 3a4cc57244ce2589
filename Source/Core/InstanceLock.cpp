/*
 * Takes a non-blocking write lock with fcntl() in the constructor and keeps the descriptor open
 * for as long as the lock is needed. Such locks belong to the process: a second object on the same
 * file in this process would also succeed, and closing either would drop the lock.
 */
#include "Core/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Orvantis
{

namespace
{
juce::File absoluteFolderFromEnvironment(const char* variable)
{
    const auto path = juce::SystemStats::getEnvironmentVariable(variable, {});
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}
} // namespace

InstanceLock::InstanceLock(const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
    {
        // Descriptor stays negative, so the destructor closes nothing.
        held = true;
        return;
    }

    struct flock whole
    {
    };
    // Start and length stay zero, which for fcntl() means the whole file, however long.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;

    int result = 0;
    while ((result = ::fcntl(descriptor, F_SETLK, &whole)) < 0 && errno == EINTR)
        continue;

    // Only another holder answers EACCES or EAGAIN; a file system without locks must not lock us out.
    held = result == 0 || (errno != EACCES && errno != EAGAIN);
}

InstanceLock::~InstanceLock()
{
    // Closing the file releases the lock.
    if (descriptor >= 0)
        ::close(descriptor);
}

juce::File InstanceLock::getDefaultFolder()
{
    if (auto runtime = absoluteFolderFromEnvironment("XDG_RUNTIME_DIR"); runtime.isDirectory())
        return runtime;

    if (auto cache = absoluteFolderFromEnvironment("XDG_CACHE_HOME"); cache != juce::File())
        return cache;

    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".cache");
}

} // namespace Orvantis
