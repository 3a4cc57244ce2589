#pragma once

#include "Engine/render/Renderer.h"

namespace engine
{

/** How the application describes a render before it asks for the parameters: a general
    export of the whole edit, a render of chosen tracks, or a render of chosen clips, with the
    file, format, rate, bit depth and channel count.

    | kind            | tracks                 | range                 | master, edit fades | mute/solo |
    | general export  | every audio track      | 0 ... edit length     | yes                | honoured  |
    | track render    | the listed tracks      | 0 ... edit length     | no                 | ignored   |
    | clip render     | the clips' tracks      | the clips' extent     | no                 | ignored   |

    Message thread.
*/
class RenderOptions
{
public:
    /** Only none is supported: the engine never adds a render to the edit itself. */
    enum AddRenderOptions
    {
        none = 5
    };

    enum Format
    {
        wav
    };

    static std::unique_ptr<RenderOptions> forGeneralExporter(Edit&);
    static std::unique_ptr<RenderOptions> forTrackRender(juce::Array<Track*>, AddRenderOptions);
    static std::unique_ptr<RenderOptions> forClipRender(juce::Array<Clip*>, bool midiNotes);

    /** A full path; with canAddExtension a name without one gets ".wav". */
    void setFilename(const juce::String&, bool canAddExtension);
    void setFormat(Format newFormat) { format = newFormat; }
    void setSampleRate(int rate) { sampleRate = rate; }
    /** 16, 24, or 32 (float). */
    void setBitDepth(int depth) { bitDepth = depth; }
    void setStereo(bool shouldBeStereo) { stereo = shouldBeStereo; }

    Renderer::Parameters getRenderParameters(Edit&) const;

private:
    enum class Kind
    {
        generalExport,
        tracks,
        clips
    };

    explicit RenderOptions(Kind k) : kind(k) {}

    Kind kind;
    juce::Array<Track*> tracks;
    juce::Array<Clip*> clips;
    juce::File file;
    Format format = wav;
    int sampleRate = 44100, bitDepth = 24;
    bool stereo = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RenderOptions)
};

} // namespace engine
