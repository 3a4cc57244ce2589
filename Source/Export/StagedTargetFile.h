#pragma once

#include "Core/StagedFile.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvantis
{

/** One file an export writes at the user's target, written beside it first.

    The copy goes into a hidden file in the target's folder and takes the target's name only
    through commit(), once every byte is flushed and the size on disk is checked. Until then a
    file of the target's name keeps its old content, and the staged copy is deleted with this
    object unless it was committed, so a failed, cancelled or crashed export leaves nothing
    half-written under the target's name.
*/
class StagedTargetFile
{
public:
    enum class Outcome
    {
        copied,
        sourceUnreadable, // the source cannot be opened
        targetUnwritable, // nothing can be created beside the target
        readFailed,       // the source gave fewer bytes than its length
        writeFailed       // a write, the flush or the size check failed (a full disk, for example)
    };

    explicit StagedTargetFile(const juce::File& target);
    ~StagedTargetFile();

    const juce::File& getTarget() const { return staged.getTarget(); }

    /** Copies `source` in blocks of 4096 bytes; `onProgress` hears the share copied after each block. */
    Outcome copyFrom(const juce::File& source, const std::function<void(double)>& onProgress);

    /** Moves the complete copy onto the target's name, replacing what was there. */
    bool commit();

    /** Commits each in order; when one refuses, the ones already committed are deleted again and
        the refusing one is answered. Null when all took their names. */
    static const StagedTargetFile* commitAll(const std::vector<std::unique_ptr<StagedTargetFile>>&);

private:
    StagedFile staged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StagedTargetFile)
};

} // namespace Orvantis
