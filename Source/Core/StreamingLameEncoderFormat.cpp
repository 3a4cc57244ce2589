/*
 * Encodes MP3 by running the LAME executable as a child process and feeding it raw PCM through a
 * socket while audio is still arriving. The format object builds the command line, and the writer
 * it returns starts the child, then converts and sends samples block by block. The child writes to
 * a temporary file, not to the caller's stream. Destroying the writer ends the input, waits for
 * the child and copies the finished file across, so the stream holds no MP3 data before then.
 */
#include "Core/StreamingLameEncoderFormat.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Orvantis
{

namespace
{
// Bounds the conversion buffer: a full stereo block takes 8192 * 2 * 2 = 32768 bytes at 16 bits
// and 49152 at 24.
constexpr int maximumBlockFrames = 8192;

/** The encoder's arguments as the framework's LAME format gives them, for its quality option. */
juce::StringArray getEncodingArguments(juce::AudioFormat& format, int qualityOptionIndex,
                                       const juce::StringPairArray& metadata)
{
    juce::StringArray arguments{"--quiet"};
    const auto quality = format.getQualityOptions()[qualityOptionIndex];
    // The number is taken from the option's text: "VBR quality 4" would give "-V 4", and "128 Kb/s
    // CBR" would give "-b 128", as getIntValue() stops at the first non-digit.
    if (quality.contains("VBR"))
        arguments.addArray({"--vbr-new", "-V", juce::String(quality.retainCharacters("0123456789").getIntValue())});
    else
        arguments.addArray({"--cbr", "-b", juce::String(quality.getIntValue())});

    const std::pair<const char*, const char*> tags[] = {
        {"id3title", "--tt"}, {"id3artist", "--ta"}, {"id3album", "--tl"},      {"id3comment", "--tc"},
        {"id3date", "--ty"},  {"id3genre", "--tg"},  {"id3trackNumber", "--tn"}};
    // An empty value drops its flag too, or the encoder would take the next argument as the tag's
    // text.
    for (const auto& [key, flag] : tags)
        if (const auto value = metadata.getValue(key, {}); value.isNotEmpty())
            arguments.addArray({flag, value});
    return arguments;
}

/** The depths the writer streams at, as the framework's WAV writer would have stored them. */
int getStreamedBitDepth(int requested)
{
    // Any depth other than 24 becomes 16, so a request for 32 is streamed at 16.
    return requested == 24 ? 24 : 16;
}

/** How raw input is described to the encoder: the rate in kHz, signed little-endian samples. */
juce::StringArray getRawInputArguments(double sampleRate, unsigned int numChannels, int bitDepth)
{
    // Raw input has no header, so the encoder learns the sample layout from these arguments alone;
    // 44100 Hz is passed as 44.1.
    juce::StringArray arguments{"-r",
                                "-s",
                                juce::String(sampleRate / 1000.0),
                                "--bitwidth",
                                juce::String(bitDepth),
                                "--signed",
                                "--little-endian"};
    // LAME takes raw input as stereo unless told otherwise, and would read mono samples as left
    // and right pairs.
    if (numChannels == 1)
        arguments.addArray({"-m", "m"});
    return arguments;
}
} // namespace

class StreamingLameEncoderFormat::Writer : public juce::AudioFormatWriter
{
public:
    // The base class receives the streamed depth, not the requested one, because bitsPerSample
    // later selects the conversion and the byte counts.
    Writer(juce::OutputStream* destination, const juce::String& formatName, const juce::StringArray& arguments,
           double rate, unsigned int channels, int bitDepth)
        : AudioFormatWriter(destination, formatName, rate, channels, (unsigned int) bitDepth)
    {
        encoder = start(arguments);
    }

    ~Writer() override
    {
        // Closing our end is what tells the encoder that the input is over; waiting before that
        // would block forever.
        if (encoderInput >= 0)
            ::close(encoderInput);
        if (encoder > 0 && waitForEncoder() && encodedFile.getFile().getSize() > 0)
        {
            juce::FileInputStream encoded(encodedFile.getFile());
            if (encoded.openedOk())
                output->writeFromInputStream(encoded, -1);
            output->flush();
        }
    }

    bool write(const int** samples, int numSamples) override
    {
        // Without a running encoder the samples go nowhere; the empty result shows at close.
        if (encoder <= 0)
            return true;

        // Works through the input in bounded blocks: 20000 frames go out as 8192, 8192 and 3616.
        for (int done = 0; done < numSamples;)
        {
            const auto count = juce::jmin(maximumBlockFrames, numSamples - done);
            convert(samples, done, count);
            if (!send(pcm.getData(), (size_t) count * numChannels * getBytesPerSample()))
                return false;
            done += count;
        }
        return true;
    }

private:
    pid_t start(const juce::StringArray& encodingArguments)
    {
        int sockets[2];
        // A socket rather than a pipe, so that an encoder that died fails the send instead of
        // raising SIGPIPE in the whole process.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
            return -1;

        juce::StringArray arguments(encodingArguments);
        // "-" makes the encoder read standard input; the path after it is where the MP3 goes.
        arguments.addArray({"-", encodedFile.getFile().getFullPathName()});
        std::vector<std::string> storage;
        for (const auto& argument : arguments)
            storage.push_back(argument.toStdString());
        // Pointers are taken only after storage is complete, since a growing vector may move its
        // strings and leave them dangling.
        std::vector<char*> argv;
        for (auto& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate on standard input loses the close-on-exec flag, while both original
        // descriptors close in the child. A copy of our end left open there would keep the encoder
        // from ever seeing the end of its input.
        posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        // posix_spawn returns an error number, with 0 for success, and takes argv[0] as a path
        // without searching PATH. The child's end is closed here afterwards, so that sending fails
        // once the encoder has gone.
        const auto spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(sockets[1]);

        if (spawned != 0)
        {
            ::close(sockets[0]);
            return -1;
        }
        encoderInput = sockets[0];
        return child;
    }

    bool waitForEncoder()
    {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated. Only a normal exit with code 0
        // counts as success, so a killed encoder's partial file is not copied.
        while (::waitpid(encoder, &status, 0) < 0)
            if (errno != EINTR)
                return false;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /** Interleaves and narrows as the framework's WAV writer does at this depth. */
    void convert(const int** samples, int first, int count)
    {
        // ensureSize() only ever grows the block, so later blocks reuse the memory.
        pcm.ensureSize((size_t) count * numChannels * getBytesPerSample());
        switch (bitsPerSample)
        {
            case 24:
                return convertTo<juce::AudioData::Int24>(samples, first, count);
            default:
                return convertTo<juce::AudioData::Int16>(samples, first, count);
        }
    }

    template <typename SampleType> void convertTo(const int** samples, int first, int count)
    {
        using Source = juce::AudioData::Pointer<juce::AudioData::Int32, juce::AudioData::NativeEndian,
                                                juce::AudioData::NonInterleaved, juce::AudioData::Const>;
        using Destination = juce::AudioData::Pointer<SampleType, juce::AudioData::LittleEndian,
                                                     juce::AudioData::Interleaved, juce::AudioData::NonConst>;
        for (unsigned int channel = 0; channel < numChannels; ++channel)
        {
            // Each channel starts at its own offset and steps over whole frames: in 24-bit stereo
            // the second channel begins at byte 3 and advances by 6.
            Destination destination(juce::addBytesToPointer(pcm.getData(), channel * getBytesPerSample()),
                                    (int) numChannels);
            // A missing channel is written as silence, which keeps the frame size the encoder was
            // told to expect.
            if (samples[channel] != nullptr)
                destination.convertSamples(Source(samples[channel] + first), count);
            else
                destination.clearSamples(count);
        }
    }

    size_t getBytesPerSample() const { return bitsPerSample / 8; }

    bool send(const void* data, size_t numBytes)
    {
        auto* bytes = static_cast<const char*>(data);
        while (numBytes > 0)
        {
            // The socket may accept part of the data, so the loop continues with the rest. The
            // call blocks while the encoder lags behind, which holds the mix to its pace, and
            // MSG_NOSIGNAL turns a dead encoder into an error return.
            const auto sent = ::send(encoderInput, bytes, numBytes, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            bytes += sent;
            numBytes -= (size_t) sent;
        }
        return true;
    }

    // Deleted with the writer's members, after the destructor body has copied it.
    juce::TemporaryFile encodedFile{".mp3"};
    juce::MemoryBlock pcm;
    pid_t encoder = -1;
    int encoderInput = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Writer)
};

StreamingLameEncoderFormat::StreamingLameEncoderFormat(const juce::File& lameExecutable)
    : juce::LAMEEncoderAudioFormat(lameExecutable), lame(lameExecutable)
{
}

juce::AudioFormatWriter* StreamingLameEncoderFormat::createWriterFor(juce::OutputStream* stream, double sampleRate,
                                                                     unsigned int numberOfChannels, int bitsPerSample,
                                                                     const juce::StringPairArray& metadata,
                                                                     int qualityOptionIndex)
{
    if (stream == nullptr)
        return nullptr;

    const auto bitDepth = getStreamedBitDepth(bitsPerSample);
    // The executable comes first because the writer uses this list as the child's argument vector.
    juce::StringArray arguments{lame.getFullPathName()};
    arguments.addArray(getRawInputArguments(sampleRate, numberOfChannels, bitDepth));
    arguments.addArray(getEncodingArguments(*this, qualityOptionIndex, metadata));
    return new Writer(stream, getFormatName(), arguments, sampleRate, numberOfChannels, bitDepth);
}

} // namespace Orvantis
