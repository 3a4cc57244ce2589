/*
 * Draws the waveform of one file and a cursor at the transport's position, and turns mouse presses
 * and drags into position changes. Both the cursor and the mouse convert between pixels and
 * seconds through the range from visibleStart to visibleEnd. Two broadcasters report here: the
 * transport, whose changes start and stop the cursor timer, and the thumbnail, whose changes mean
 * new waveform data.
 */
#include "UI/Edit/AudioThumbnailComponent.h"

namespace Orvantis
{

namespace
{
constexpr int CURSOR_INTERVAL_MS = 25;
constexpr float CURSOR_WIDTH = 1.5f;
} // namespace

// The thumbnail refers to the cache, so `thumbnailCache` has to be declared before
// `audioThumbnail`.
AudioThumbnailComponent::AudioThumbnailComponent(juce::AudioFormatManager& formats,
                                                 juce::AudioTransportSource& transport)
    : transportSource(transport), audioThumbnail(SAMPLES_PER_THUMBNAIL_SAMPLE, formats, thumbnailCache)
{
    audioThumbnail.addChangeListener(this);
    transportSource.addChangeListener(this);
    cursor.setFill(juce::Colour(CURSOR_COLOUR));
    addAndMakeVisible(cursor);
}

AudioThumbnailComponent::~AudioThumbnailComponent()
{
    transportSource.removeChangeListener(this);
    audioThumbnail.removeChangeListener(this);
}

void AudioThumbnailComponent::setFile(const juce::File& file)
{
    shownFile = file;
    // The thumbnail takes ownership of the new input source.
    audioThumbnail.setSource(new juce::FileInputSource(file));
    visibleStart = 0.0;
    // The length may still be 0 here. The range is then empty, which changeListenerCallback()
    // takes as the sign to fill it in later.
    visibleEnd = juce::jmax(0.0, audioThumbnail.getTotalLength());
    followTransport();
    repaint();
}

void AudioThumbnailComponent::clear()
{
    shownFile = juce::File();
    audioThumbnail.setSource(nullptr);
    audioThumbnail.clear();
    visibleStart = visibleEnd = 0.0;
    repaint();
}

void AudioThumbnailComponent::paint(juce::Graphics& g)
{
    if (audioThumbnail.getTotalLength() <= 0.0)
        return;

    g.fillAll(juce::Colour(BACKGROUND_COLOUR));
    g.setColour(juce::Colours::white);
    audioThumbnail.drawChannels(g, getLocalBounds().reduced(2), visibleStart, visibleEnd, 1.0f);
}

void AudioThumbnailComponent::updateCursorPosition()
{
    cursor.setVisible(transportSource.isPlaying() || isMouseButtonDown());

    auto position = transportSource.getLengthInSeconds() > 0.0 ? transportSource.getCurrentPosition() : 0.0;
    auto range = visibleEnd - visibleStart;
    // With 0 to 20 s shown over 400 px, a position of 5 s gives 100 - 0.75 = 99.25, so the line is
    // centred on its point. An empty range would divide by zero, so the cursor rests at the left
    // edge.
    auto x = range > 0.0 ? (float) ((position - visibleStart) / range * getWidth()) - CURSOR_WIDTH / 2.0f
                         : -CURSOR_WIDTH / 2.0f;

    cursor.setRectangle(juce::Parallelogram<float>({x, 0.0f, CURSOR_WIDTH, (float) getHeight()}));
}

void AudioThumbnailComponent::moveTransportTo(float x)
{
    if (transportSource.getLengthInSeconds() <= 0.0 || getWidth() <= 0)
        return;

    // The inverse of the cursor's formula: with 0 to 20 s over 400 px, x = 100 gives 5 s. A drag
    // past the left edge gives a negative time, which is raised to 0.
    auto position = visibleStart + (visibleEnd - visibleStart) * (x / (float) getWidth());
    transportSource.setPosition(juce::jmax(0.0, position));
}

void AudioThumbnailComponent::mouseDown(const juce::MouseEvent& e)
{
    mouseDrag(e);
}

void AudioThumbnailComponent::mouseDrag(const juce::MouseEvent& e)
{
    moveTransportTo(e.position.x);
    // The timer does not run while the transport is stopped, so a drag has to move the cursor
    // itself.
    updateCursorPosition();
}

void AudioThumbnailComponent::mouseUp(const juce::MouseEvent&)
{
    // Starting makes the transport send a change message, and that starts the cursor timer through
    // followTransport().
    transportSource.start();
}

void AudioThumbnailComponent::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    auto total = audioThumbnail.getTotalLength();

    if (total <= 0.0)
        return;

    auto length = visibleEnd - visibleStart;
    // The shown length stays the same and the limits keep it inside the file. While the whole file
    // is visible, total - length is 0 and the start stays at 0.
    auto start = juce::jlimit(0.0, juce::jmax(0.0, total - length), visibleStart - wheel.deltaX * length / 10.0);
    visibleStart = start;
    visibleEnd = start + length;
    updateCursorPosition();
    repaint();
}

void AudioThumbnailComponent::followTransport()
{
    updateCursorPosition();

    if (transportSource.isPlaying())
        startTimer(CURSOR_INTERVAL_MS);
    else
        stopTimer();
}

// Only an empty range is filled from the thumbnail's length; later messages, sent as more of the
// file is read, just repaint and leave the range alone.
void AudioThumbnailComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &transportSource)
    {
        followTransport();
        return;
    }

    // The length is known once the background reader has opened the file.
    if (visibleEnd <= visibleStart)
        visibleEnd = juce::jmax(0.0, audioThumbnail.getTotalLength());

    repaint();
}

void AudioThumbnailComponent::timerCallback()
{
    updateCursorPosition();
}

} // namespace Orvantis
