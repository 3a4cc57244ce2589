#include "Core/StagedFile.h"

#include <cstdio>

namespace Orvantis
{

namespace
{
constexpr int stagingBufferSize = 32768;
} // namespace

StagedFile::StagedFile(const juce::File& targetFile)
    : target(targetFile), staged(targetFile, juce::TemporaryFile::useHiddenFile)
{
}

StagedFile::StagedFile(const juce::File& targetFile, const juce::File& stagingFile)
    : target(targetFile), staged(targetFile, stagingFile)
{
}

StagedFile::~StagedFile() = default;

StagedFile::Written StagedFile::write(const std::function<bool(juce::OutputStream&)>& writeContent)
{
    juce::FileOutputStream out(staged.getFile(), stagingBufferSize);

    // A copy left by an earlier run that could not clean up must not stay in front of this one.
    if (!out.openedOk() || !out.setPosition(0) || out.truncate().failed())
        return Written::cannotCreate;

    if (!writeContent(out))
        return Written::failed;

    out.flush();
    return out.getStatus().failed() ? Written::failed : Written::complete;
}

bool StagedFile::commit()
{
    if (committed)
        return true;
    if (target.isDirectory())
        return false;
    // A rename replaces the target in one step, where juce::File's move deletes it first and may
    // fall back to copying over it.
    committed = std::rename(staged.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    return committed;
}

bool StagedFile::canWriteBeside(const juce::File& target)
{
    juce::TemporaryFile probe(target, juce::TemporaryFile::useHiddenFile);
    juce::FileOutputStream stream(probe.getFile());
    return stream.openedOk();
}

} // namespace Orvantis
