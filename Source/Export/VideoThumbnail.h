#pragma once

#include "Export/ExportOption.h"

#include <juce_graphics/juce_graphics.h>

namespace Orvantis
{

/** The still picture of an MP4 export: the chosen picture fitted inside the video's frame on
    black, centred, with the caption "Created by VELMOR Halden" in white at the top right.
    Message thread (it lays out text).
*/
struct VideoThumbnail
{
    /** Without a chosen picture (an empty URL) the frame stays black; an unknown resolution gives
        a 0 x 0 frame, which is an invalid image. */
    static juce::Image draw(ExportOption::VideoResolutionType resolution, const juce::URL& picture);

    /** Whether the URL names a picture that decodes to an image with an area. */
    static bool canRead(const juce::URL& picture);

    /** Writes the frame as PNG; false when the file cannot be written. */
    static bool write(const juce::Image& frame, const juce::File& file);
};

} // namespace Orvantis
