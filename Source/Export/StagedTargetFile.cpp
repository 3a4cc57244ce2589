#include "Export/StagedTargetFile.h"

namespace Orvantis
{

namespace
{
constexpr int copyBlockSize = 4096;
constexpr int targetBufferSize = 32768;
} // namespace

StagedTargetFile::StagedTargetFile(const juce::File& targetFile)
    : target(targetFile), staged(targetFile, juce::TemporaryFile::useHiddenFile)
{
}

StagedTargetFile::~StagedTargetFile() = default;

StagedTargetFile::Outcome StagedTargetFile::copyFrom(const juce::File& source,
                                                    const std::function<void(double)>& onProgress)
{
    juce::FileInputStream in(source);
    if (!in.openedOk())
        return Outcome::sourceUnreadable;

    const auto totalLength = in.getTotalLength();
    {
        juce::FileOutputStream out(staged.getFile(), targetBufferSize);
        if (!out.openedOk() || !out.setPosition(0) || out.truncate().failed())
            return Outcome::targetUnwritable;

        char block[copyBlockSize] = {};
        juce::int64 copied = 0;
        while (copied < totalLength)
        {
            const auto blockLength = (int) juce::jmin((juce::int64) copyBlockSize, totalLength - copied);
            if (in.read(block, blockLength) != blockLength)
                return Outcome::readFailed;
            if (!out.write(block, (size_t) blockLength))
                return Outcome::writeFailed;
            copied += blockLength;
            if (onProgress)
                onProgress((double) copied / (double) totalLength);
        }

        out.flush();
        if (out.getStatus().failed())
            return Outcome::writeFailed;
    }

    // The stream does not report a failed close; the size on disk does.
    if (staged.getFile().getSize() != totalLength)
        return Outcome::writeFailed;
    if (onProgress)
        onProgress(1.0);
    return Outcome::copied;
}

bool StagedTargetFile::commit()
{
    if (committed)
        return true;
    // A folder of the target's name is never replaced.
    if (target.isDirectory())
        return false;
    committed = staged.overwriteTargetFileWithTemporary();
    return committed;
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

bool StagedTargetFile::canWriteBeside(const juce::File& target)
{
    juce::TemporaryFile probe(target, juce::TemporaryFile::useHiddenFile);
    juce::FileOutputStream stream(probe.getFile());
    return stream.openedOk();
}

} // namespace Orvantis
