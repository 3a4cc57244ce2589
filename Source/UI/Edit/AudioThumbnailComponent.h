#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace Orvantis
{

/** The preview's waveform of the loaded file with a play cursor; a press or drag moves the play
    position to the point under the mouse (scrubbing) and the release plays from there.

    The waveform is read in the background by its own juce::AudioThumbnail and cache, through the
    player's formats; set a source only for a file that the player accepted. The cursor follows
    the transport on a 25 ms timer while it plays. Message thread only; the transport must outlive it.
*/
class AudioThumbnailComponent : public juce::Component, private juce::ChangeListener, private juce::Timer
{
public:
    AudioThumbnailComponent(juce::AudioFormatManager&, juce::AudioTransportSource&);
    ~AudioThumbnailComponent() override;

    /** Shows `file`, whole, with the cursor where the transport stands. */
    void setFile(const juce::File&);

    /** Shows nothing and drops the thumbnail's data. */
    void clear();

    const juce::File& getFile() const { return shownFile; }
    double getTotalLength() const { return audioThumbnail.getTotalLength(); }
    juce::Range<double> getVisibleRange() const { return {visibleStart, visibleEnd}; }
    juce::Rectangle<float> getCursorBounds() const { return cursor.getBounds().toFloat(); }
    bool isCursorVisible() const { return cursor.isVisible(); }

    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint(juce::Graphics&) override;
    void resized() override {}

    static constexpr int CACHE_SIZE = 5;
    static constexpr int SAMPLES_PER_THUMBNAIL_SAMPLE = 512;
    static constexpr juce::uint32 BACKGROUND_COLOUR = 0xFF0071BC;
    static constexpr juce::uint32 CURSOR_COLOUR = 0xD9FFFF00;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    void updateCursorPosition();
    /** Puts the cursor where the transport stands; ticks on while it plays. */
    void followTransport();
    void moveTransportTo(float x);

    juce::AudioTransportSource& transportSource;
    juce::AudioThumbnailCache thumbnailCache{CACHE_SIZE};
    juce::AudioThumbnail audioThumbnail;
    juce::File shownFile;
    double visibleStart = 0.0, visibleEnd = 0.0;
    juce::DrawableRectangle cursor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioThumbnailComponent)
};

} // namespace Orvantis
