#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace Orvantis
{

/** A file written beside its target under another name and moved onto the target's name only
    once it is complete.

    Until commit() a file of the target's name keeps its old content; the staged copy is deleted
    with this object unless it was committed, so a failed or cancelled write leaves nothing
    half-written under the target's name.
*/
class StagedFile
{
public:
    enum class Written
    {
        complete,
        cannotCreate, // nothing can be created beside the target
        failed        // the content's writer refused, or a write or the flush failed
    };

    /** Stages in a hidden file of a fresh name beside the target. */
    explicit StagedFile(const juce::File& target);

    /** Stages in the given file, which must lie beside the target. */
    StagedFile(const juce::File& target, const juce::File& stagingFile);

    ~StagedFile();

    const juce::File& getTarget() const { return target; }
    const juce::File& getStagingFile() const { return staged.getFile(); }

    /** Writes the whole staged copy, from empty, through `writeContent`, which answers false when
        it could not write everything. */
    Written write(const std::function<bool(juce::OutputStream&)>& writeContent);

    /** Renames the staged copy onto the target's name, replacing what was there in one step; a
        folder of the target's name is never replaced. */
    bool commit();

    /** Whether a file could be created in the target's folder now. */
    static bool canWriteBeside(const juce::File& target);

private:
    const juce::File target;
    juce::TemporaryFile staged;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StagedFile)
};

} // namespace Orvantis
