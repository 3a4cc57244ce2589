#pragma once

#include "Export/ExportOption.h"

#include <vector>

namespace Orvantis
{

/* Figures and file names derived from an edit, an ExportOption and a target, without touching any
   file. The export dialog shows and checks them, the poly-file job counts and names its fragments
   with them and the WAV-files job names its files, so the dialog's warnings and the jobs' files
   agree. They take what they need of the edit as plain figures, so they can be used (and tested)
   without an open edit.
*/

/** 0xFFF00000: 1 MiB short of 4 GiB leaves room for the header below the RIFF size limit. */
constexpr juce::int64 polyFileBytesPerFragment = 0xFFF00000LL;
constexpr double polyFileSampleRate = 48000.0;
constexpr int polyFileBytesPerSample = 3;

/** One audio track of a WAV-files export: the latest end of its clips and its channel count. */
struct ExportedTrackExtent
{
    double lastClipEnd = 0.0; // seconds from the start of the edit
    int numChannels = 2;
};

/** What the size estimate reads of the edit. */
struct EditExportFigures
{
    double length = 0.0;                              // the edit's length in seconds
    int numAudioTracks = 0;                           // the edit's audio tracks, for the poly layouts
    std::vector<ExportedTrackExtent> tracksWithClips; // every audio track that holds a clip, in edit order
};

/** The channel counts of the tracks that a device model's poly file holds, in channel order, for an
    edit with that many audio tracks. Model 0 takes positions 1 to 8, model 1 positions 1, 2, 5, 6 and
    8; positions 1 to 4 are mono, the others stereo; positions beyond the edit's tracks are left out.
    Any other model gives none.
*/
std::vector<int> getPolyFileTrackChannelCounts(int deviceModel, int numAudioTracks);

/** The total channel count of a poly file: its tracks plus the two of the mix; 0 for an unknown format. */
int getPolyFileChannelCount(ExportOption::PolyFileFormat format, int numAudioTracks);

/** round(seconds x channels x 3 x 48000): the sample bytes of a poly file, headers not counted. */
juce::int64 estimatePolyFileAudioSize(double seconds, int numChannels);

/** The expected size in bytes of the export's output, or -1 for an unknown kind or format. */
juce::int64 calculateEstimatedFileSize(const EditExportFigures& edit, const ExportOption& option);

/** How many fragment files a poly file of that estimated size is written as (0 for nothing). */
int getPolyFileFragmentCount(juce::int64 estimatedAudioSize, juce::int64 bytesPerFragment = polyFileBytesPerFragment);

/** The first `count` fragment files of a poly file whose chosen target is `target`: in the
    target's folder, its name without extension, "_", the number counted from 1 with at least two
    digits, ".wav". None when `count` is 0 or less.
*/
juce::Array<juce::URL> getPolyFileFragmentPaths(const juce::URL& target, int count);

/** The WAV file of each exported track in `folder`, in the order of `trackNames`: the project
    file's name without extension, " - ", the track's name, ".wav". Characters that file systems
    refuse (a "/" among them) become "_", so that a name stored in the project can never lead out
    of the folder, and a name that an earlier track already took (ignoring case) gets " (2)",
    " (3)" and so on, so that no track's file replaces another's.
*/
juce::Array<juce::URL> getWavFilesExportPaths(const juce::File& projectFile, const juce::StringArray& trackNames,
                                              const juce::URL& folder);

/** File names from free texts: refused characters replaced by "_", an empty or dot-only name
    replaced by "_", and repeats (ignoring case) numbered " (2)", " (3)" before `extension`.
*/
juce::StringArray makeDistinctFileNames(const juce::StringArray& names, const juce::String& extension);

} // namespace Orvantis
