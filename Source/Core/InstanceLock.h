#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** A lock that only one running program of this user holds: an advisory lock on a file in the
    user's own runtime folder, held until this object goes (or the process ends). Other users of
    the computer have folders of their own, so they never see it. */
class InstanceLock
{
public:
    /** Tries once, without waiting, to lock `file`; its folder is made when missing. */
    explicit InstanceLock(const juce::File& file);
    ~InstanceLock();

    /** $XDG_RUNTIME_DIR, or the user's cache folder ($XDG_CACHE_HOME or ~/.cache) without it. */
    static juce::File getDefaultFolder();

    /** False only when another process holds the lock. A file that cannot be made or locked at
        all counts as held, so that a folder we cannot write never keeps the user out. */
    bool isHeld() const { return held; }

private:
    int descriptor = -1;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE(InstanceLock)
};

} // namespace Orvantis
