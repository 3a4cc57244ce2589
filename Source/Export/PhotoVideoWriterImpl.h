#pragma once

#include "Export/PhotoVideoWriter.h"

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <atomic>

/** The Linux PhotoVideoWriter: reads the sound with JUCE's basic formats, draws the frame with
    JUCE's graphics and encodes through StillPictureMp4Encoder (FFmpeg) on its own thread.

    The progress timer and the posted end of a run belong to the object: destroying it stops its
    thread, its timer and any end not yet delivered, so nothing runs after it has gone; a listener
    may drop the last reference from inside its callback.
*/
class PhotoVideoWriterImpl final : public PhotoVideoWriter,
                                   private juce::Thread,
                                   private juce::Timer,
                                   private juce::AsyncUpdater
{
public:
    /** Made by PhotoVideoWriter::create(): the object relies on being held by reference. */
    PhotoVideoWriterImpl();
    ~PhotoVideoWriterImpl() override;

    void addListener(PhotoVideoWriter::Listener*) override;
    void removeListener(PhotoVideoWriter::Listener*) override;
    Parameters getParameters() const override;
    void setParameters(const Parameters&) override;
    bool isRunning() const override;
    double getProgress() const override;
    juce::Result getResult() const override;
    bool isAborted() const override;
    bool start() override;
    void abort() override;
    bool waitForFinish(int timeoutMs) override;

    /** The frame of a run: W x H (each rounded up to even, as the encoder needs) in opaque black
        with the picture fitted and centred in its W x H part.
    */
    static juce::Image createFrame(const juce::Image& picture, int width, int height);

private:
    void run() override;
    void timerCallback() override;
    void handleAsyncUpdate() override;

    juce::Result write(const Parameters&);
    void setResult(const juce::Result&);

    juce::ListenerList<PhotoVideoWriter::Listener, juce::Array<PhotoVideoWriter::Listener*, juce::CriticalSection>>
        listeners;
    mutable juce::CriticalSection lock; // guards the parameters and the result
    Parameters parameters;
    Parameters runParameters; // the copy the running thread reads
    juce::Result result = juce::Result::fail("not initialized");
    std::atomic<double> progress{0.0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PhotoVideoWriterImpl)
};
