#pragma once

#include <juce_core/juce_core.h>

/** Writes an MPEG-4 video that shows one still picture for the whole length of an audio file,
    with that audio as AAC sound.

    The writer works on a thread of its own: start() returns at once, the listeners hear the
    progress every 100 ms and the end once, both on the message thread, and abort() stops the
    writing at its next one-second step. The video holds one picture frame per second of sound.
    Held by reference-counted pointers; create() makes the platform's implementation. Release the
    last reference on the message thread, or on another thread only after the end was delivered.
*/
class PhotoVideoWriter : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<PhotoVideoWriter>;

    struct Parameters
    {
        juce::File pictureFile;        // PNG, JPEG or GIF
        juce::File audioFile;          // any format the basic audio formats read
        juce::File outputFile;         // the MPEG-4 file to write
        int32_t width = 0;             // pixels; 0 or less: the picture's width
        int32_t height = 0;            // pixels; 0 or less: the picture's height
        int32_t videoBitRate = 0;      // bits per second; 0 or less: width x height
        int32_t audioBitRate = 256000; // bits per second
        double sampleRate = 0.0;       // of the AAC sound; 0 or less: the audio file's own
    };

    /** Called on the message thread. */
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void photoVideoWriterProgress(PhotoVideoWriter*, double progress) = 0;
        virtual void photoVideoWriterDidFinish(PhotoVideoWriter*, const juce::Result& result) = 0;
    };

    static Ptr create();

    ~PhotoVideoWriter() override = default;

    /** A listener already registered, or none, is ignored. */
    virtual void addListener(Listener*) = 0;
    virtual void removeListener(Listener*) = 0;

    virtual Parameters getParameters() const = 0;
    virtual void setParameters(const Parameters&) = 0;

    virtual bool isRunning() const = 0;

    /** The written length over the audio's length; after the last step it may exceed 1 by less
        than one second's share.
    */
    virtual double getProgress() const = 0;

    /** "not initialized" before the first start, "failed" while running, then the run's outcome. */
    virtual juce::Result getResult() const = 0;

    virtual bool isAborted() const = 0;

    /** Refused (false) while a run is under way; the run uses the parameters set at this call. */
    virtual bool start() = 0;

    /** Asks the run to stop and returns at once; the end is still delivered. */
    virtual void abort() = 0;

    /** True when the writer's thread has ended within the time. */
    virtual bool waitForFinish(int timeoutMs) = 0;
};
