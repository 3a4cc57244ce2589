/*
 * Copies a finished file to a staged one beside its target and renames it on request. copyFrom()
 * must answer `copied` before commit() is called, because commit() itself does not look at the
 * copy's outcome. commitAll() does the renaming for a group of files.
 */
#include "Export/StagedTargetFile.h"

namespace Orvantis
{

namespace
{
constexpr int copyBlockSize = 4096;
} // namespace

StagedTargetFile::StagedTargetFile(const juce::File& targetFile) : staged(targetFile) {}

StagedTargetFile::~StagedTargetFile() = default;

StagedTargetFile::Outcome StagedTargetFile::copyFrom(const juce::File& source,
                                                     const std::function<void(double)>& onProgress)
{
    juce::FileInputStream in(source);
    if (!in.openedOk())
        return Outcome::sourceUnreadable;

    const auto totalLength = in.getTotalLength();
    // The writing callback can only answer true or false, so this variable carries the reason out;
    // it is changed only when the source is at fault.
    auto failure = Outcome::writeFailed;
    const auto written = staged.write(
        [&](juce::OutputStream& out)
        {
            char block[copyBlockSize] = {};
            juce::int64 copied = 0;
            while (copied < totalLength)
            {
                // Asks for no more than what is left, so a short read means a failure and not the
                // normal end: 10000 bytes are read as 4096, 4096 and 1808.
                const auto blockLength = (int) juce::jmin((juce::int64) copyBlockSize, totalLength - copied);
                if (in.read(block, blockLength) != blockLength)
                {
                    failure = Outcome::readFailed;
                    return false;
                }
                if (!out.write(block, (size_t) blockLength))
                    return false;
                copied += blockLength;
                if (onProgress)
                    onProgress((double) copied / (double) totalLength);
            }
            return true;
        });

    switch (written)
    {
        case StagedFile::Written::cannotCreate:
            return Outcome::targetUnwritable;
        case StagedFile::Written::failed:
            return failure;
        case StagedFile::Written::complete:
            break;
    }

    // The stream does not report a failed close; the size on disk does.
    if (staged.getStagingFile().getSize() != totalLength)
        return Outcome::writeFailed;
    // An empty source never enters the loop, so this is the only progress it reports.
    if (onProgress)
        onProgress(1.0);
    return Outcome::copied;
}

bool StagedTargetFile::commit()
{
    return staged.commit();
}

const StagedTargetFile* StagedTargetFile::commitAll(const std::vector<std::unique_ptr<StagedTargetFile>>& files)
{
    for (size_t index = 0; index < files.size(); ++index)
        if (!files[index]->commit())
        {
            for (size_t committed = 0; committed < index; ++committed)
                files[committed]->getTarget().deleteFile();
            return files[index].get();
        }
    return nullptr;
}

} // namespace Orvantis
