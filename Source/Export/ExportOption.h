#pragma once

#include "MIDI/DeviceLayout.h"

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** Everything the user chose for one export.

    The export dialog fills one of these and hands a copy to the export handler, which passes it
    on to the job factory; every job keeps a copy of its own. The record has no behaviour: it is
    copied, read and destroyed, never shared. Fields that select a size or a format may hold a
    value outside their enumeration; readers treat such a value as unknown.
*/
struct ExportOption
{
    enum ExportType : int32_t
    {
        stereoMix = 0,
        polyFile = 1,
        wavFiles = 2
    };

    enum StereoMixFormat : int32_t
    {
        wav = 0,
        mp3 = 1,
        mp4 = 2
    };

    /** Which device's track layout a poly file follows. */
    enum PolyFileFormat : int32_t
    {
        twoInputModel = 0,
        fourInputModel = 1, // offered as "Marlune4"
        mixOnly = 2
    };

    enum VideoResolutionType : int32_t
    {
        resolution360p = 0, // 640 x 360
        resolution480p = 1, // 720 x 480
        resolution720p = 2  // 1280 x 720
    };

    /** The record as a new export dialog starts it; the device decides the poly layout and
        whether the poly file goes onto the card. @param connectedProductIndex 0 the four-input
        model, 1 the two-input model, -1 no device.
    */
    static ExportOption createInitial(int connectedProductIndex);

    /** The poly layout of a connected product: the four-input one unless the two-input model is
        connected. */
    static PolyFileFormat getPolyFileFormat(int connectedProductIndex);

    /** The row of the device's model table whose inputs a poly layout holds: noConnectedProduct for
        the mix alone, and the four-input model, the default layout, for any other value. */
    static int getProductIndex(PolyFileFormat format);

    struct FrameSize
    {
        int width = 0;
        int height = 0;
    };

    /** The frame of a video resolution; 0 x 0 for an unknown value. */
    static FrameSize getVideoFrameSize(VideoResolutionType resolution);

    ExportType exportType = stereoMix;
    StereoMixFormat stereoMixFormat = wav;
    PolyFileFormat polyFileFormat = fourInputModel;
    VideoResolutionType videoResolution = resolution360p;
    bool playbackOnDevice = false; // the poly file goes into "PODCAST" on the device's card
    double sampleRate = 44100.0;   // Hz; a poly file is always 48000
    int32_t bitDepth = 16;         // a poly file and an MP4's sound are always 24
    int32_t mp3BitRate = 256;      // kbit/s
    int32_t mp4AudioBitRate = 256; // kbit/s
    juce::URL pictureUrl;          // the MP4's still picture; empty when none was chosen
    bool normalize = true;
    double loudnessTarget = -15.0; // LUFS
};

} // namespace Orvantis
