/*
 * Composes the video's still frame: the chosen picture fitted on black, with a caption drawn over
 * it. The frame can be written as PNG, and a picture can be tested for readability beforehand with
 * the same loader that drawing uses.
 */
#include "Export/VideoThumbnail.h"

namespace Orvantis
{

namespace
{
constexpr int fileBufferSize = 32768;

juce::Image readPicture(const juce::URL& picture)
{
    if (auto stream = picture.createInputStream(juce::URL::InputStreamOptions(juce::URL::ParameterHandling::inAddress)))
        return juce::ImageFileFormat::loadFrom(*stream);
    return {};
}

void drawPicture(juce::Graphics& g, const juce::Image& picture, int width, int height)
{
    const auto w = (float) picture.getWidth();
    const auto h = (float) picture.getHeight();
    // The smaller ratio keeps the whole picture visible. A 4000 x 3000 picture in 1920 x 1080 gets
    // min(0.48, 0.36) = 0.36, so it becomes 1440 x 1080 with 240 black pixels on either side.
    const auto scale = juce::jmin((float) width / w, (float) height / h);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImageTransformed(picture, juce::AffineTransform::scale(scale).translated(
                                        ((float) width - w * scale) / 2.0f, ((float) height - h * scale) / 2.0f));
}

void drawCaption(juce::Graphics& g, int width, int height)
{
    const juce::Font font(20.0f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, "Created by VELMOR Halden", 0.0f, font.getAscent());
    juce::Path caption;
    glyphs.createPath(caption);

    const juce::Rectangle<float> box(0.0f, 0.0f, 0.99f * (float) width, 0.05f * (float) height);
    const auto bounds = caption.getBounds();
    // An empty path or box has no usable scale, so the caption is then left as it is.
    if (!box.isEmpty() && !bounds.isEmpty())
        caption.applyTransform(caption.getTransformToScaleToFit(box, true, juce::Justification::centred));

    const auto margin = juce::roundToInt(0.01 * juce::jmin(width, height));
    const auto pathWidth = caption.getBounds().getWidth();
    caption.applyTransform(juce::AffineTransform::translation(
        (float) (int) (((float) width - pathWidth) / 2.0f - (float) margin), (float) margin));

    // A caption 40 pixels high gets a radius of 5. The shadow is drawn before the fill so that the
    // white letters lie on top.
    const auto shadowRadius = juce::jmax(1, (int) (0.125f * caption.getBounds().getHeight()));
    juce::DropShadow(juce::Colours::black, shadowRadius, {}).drawForPath(g, caption);
    g.setColour(juce::Colours::white);
    g.fillPath(caption);
}
} // namespace

juce::Image VideoThumbnail::draw(ExportOption::VideoResolutionType resolution, const juce::URL& picture)
{
    const auto frameSize = ExportOption::getVideoFrameSize(resolution);
    const auto width = frameSize.width, height = frameSize.height;

    if (width <= 0 || height <= 0)
        return {};
    // An unreadable picture is no error here: the frame stays black and still carries the caption.
    const auto chosen = picture.isEmpty() ? juce::Image() : readPicture(picture);

    // The pixels start uncleared, so the black fill below is required.
    juce::Image frame(juce::Image::ARGB, width, height, false);
    juce::Graphics g(frame);
    g.fillAll(juce::Colours::black);
    if (chosen.isValid())
        drawPicture(g, chosen, width, height);
    drawCaption(g, width, height);
    return frame;
}

bool VideoThumbnail::canRead(const juce::URL& picture)
{
    const auto image = readPicture(picture);
    return image.isValid() && image.getWidth() > 0 && image.getHeight() > 0;
}

bool VideoThumbnail::write(const juce::Image& frame, const juce::File& file)
{
    // FileOutputStream appends to an existing file, which would leave the old image in front.
    file.deleteFile();
    juce::FileOutputStream stream(file, fileBufferSize);
    if (!stream.openedOk())
        return false;
    juce::PNGImageFormat png;
    if (!png.writeImageToStream(frame, stream))
        return false;
    // Pushes out buffered bytes first, so that the status also covers the last write.
    stream.flush();
    return !stream.getStatus().failed();
}

} // namespace Orvantis
