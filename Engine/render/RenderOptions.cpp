/*
 * Turns a described render (whole edit, chosen tracks or chosen clips) into the parameters that
 * Renderer takes. A factory fixes the kind and its list, the setters fill in file and format, and
 * getRenderParameters reads the edit only when called, so length and clip positions are those of
 * that moment. The track and clip lists are plain pointers that keep nothing alive, so those
 * objects must outlast the options.
 */
#include "Engine/render/RenderOptions.h"

#include "Engine/hub/Engine.h"
#include "Engine/model/Clip.h"
#include "Engine/model/ClipTrack.h"
#include "Engine/model/Edit.h"

namespace engine
{

std::unique_ptr<RenderOptions> RenderOptions::forGeneralExporter(Edit&)
{
    return std::unique_ptr<RenderOptions>(new RenderOptions(Kind::generalExport));
}

std::unique_ptr<RenderOptions> RenderOptions::forTrackRender(juce::Array<Track*> tracksToRender, AddRenderOptions)
{
    std::unique_ptr<RenderOptions> options(new RenderOptions(Kind::tracks));
    options->tracks = std::move(tracksToRender);
    return options;
}

std::unique_ptr<RenderOptions> RenderOptions::forClipRender(juce::Array<Clip*> clipsToRender, bool)
{
    std::unique_ptr<RenderOptions> options(new RenderOptions(Kind::clips));
    options->clips = std::move(clipsToRender);
    return options;
}

void RenderOptions::setFilename(const juce::String& path, bool canAddExtension)
{
    file = juce::File(path);

    // Whatever follows the last dot counts as an extension: "take" becomes "take.wav", but
    // "take.v2" stays as it is.
    if (canAddExtension && file.getFileExtension().isEmpty())
        file = file.withFileExtension(".wav");
}

Renderer::Parameters RenderOptions::getRenderParameters(Edit& edit) const
{
    Renderer::Parameters p;
    p.engine = &edit.engine;
    p.edit = &edit;
    p.destFile = file;
    p.audioFormat = edit.engine.getAudioFileFormatManager().getWavFormat();
    p.bitDepthForRender = bitDepth;
    p.sampleRateForAudio = sampleRate;
    p.mustRenderInMono = !stereo;

    switch (kind)
    {
        case Kind::generalExport:
            for (auto* track : edit.getTrackList())
                p.tracksToDo.add(track);

            p.time = {0.0, edit.getLength()};
            p.useMasterPlugins = true;
            p.honourMuteAndSolo = true;
            break;

        case Kind::tracks:
            p.tracksToDo = tracks;
            p.time = {0.0, edit.getLength()};
            p.honourMuteAndSolo = false;
            break;

        case Kind::clips:
            for (auto* clip : clips)
            {
                if (auto* track = clip->getTrack())
                    p.tracksToDo.addIfNotAlreadyThere(track);

                // allowedClips is empty only for the first clip, which sets the range that later
                // clips widen; hence the clip is added after this test. Clips at 4 to 6 s and 8 to
                // 10 s give 4 to 10 s, gap included.
                p.time = p.allowedClips.isEmpty() ? clip->getPosition().time
                                                  : p.time.getUnionWith(clip->getPosition().time);
                p.allowedClips.add(clip);
            }

            p.honourMuteAndSolo = false;
            break;
    }

    return p;
}

} // namespace engine
