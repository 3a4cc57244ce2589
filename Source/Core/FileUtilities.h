#pragma once

#include "Engine/files/AudioFileFormatManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Orvantis
{

/** One file to bring into the project, with the channel count of the track it goes to
    (1 for a mono track, 2 for a stereo one: the track's "stereo" flag plus one).
*/
struct CopyFileInfo
{
    juce::File sourceFile;
    int numChannels = 2;
};

/** The kind of project folder a caller imports into. Files always land in "Podcast"; the value is
    kept so that callers say what they mean.
*/
enum class DirectoryType
{
    PODCAST,
    SOUND_PAD
};

/** "Projects" in the folder named after the application in the user's documents folder, created
    when missing (a failure to create it is ignored).
*/
juce::File getDefaultProjectsDirectory();

/** A child of `folder` whose name is not yet taken, made from the last path element of `name`:
    "take.wav", then "take(2).wav", "take(3).wav"; a stem that already ends in "(n)" counts on
    from n. Safe to call on job threads. A name that would leave the folder ("..") is replaced.
*/
juce::File getNonexistentChildFile(const juce::File& folder, const juce::String& name);

/** Whether `file` is audio the engine can read: by opening it when `openFile` is true, otherwise by
    its extension alone (ignoring case). A file that does not exist is never audio.
*/
bool isAudioFile(engine::AudioFileFormatManager&, const juce::File& file, bool openFile);

/** Brings each readable audio file into `podcastDirectory` (the open project's "Podcast" folder,
    created when missing) under a free name made from the source's name. A file with the track's
    channel count is copied as it is; any other is converted to a 48 kHz, 16-bit WAV file with the
    track's channel count (a mono source fills both channels; a stereo source on a mono track keeps
    its left channel), named with the extension ".wav". Returns the new files in the order of
    `files`, leaving out each one that could not be brought in. Shows no message.
*/
juce::Array<juce::File> copyFilesToProjectDirectory(engine::AudioFileFormatManager&, const juce::File& podcastDirectory,
                                                    const juce::Array<CopyFileInfo>& files, DirectoryType);

/** Launches the chooser asynchronously with the FileBrowserComponent flags and returns at once; the
    callback runs on the message thread when the user has chosen or cancelled. The caller keeps the
    chooser alive until then, usually by capturing the shared pointer in the callback.
*/
void showFileChooser(const std::shared_ptr<juce::FileChooser>& chooser, int browserFlags,
                     std::function<void(const juce::FileChooser&)> callback);

} // namespace Orvantis
