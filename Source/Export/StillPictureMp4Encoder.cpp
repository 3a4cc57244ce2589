/*
 * Encodes one still image and planar float sound into an MP4 file through FFmpeg. The image is
 * converted to YUV once, and that one frame is sent again with a new timestamp by each
 * writeSecond(), while the sound passes through a resampler and a FIFO that cuts it to the AAC
 * encoder's frame size. Both encoders share one drain loop and one reusable packet, and their
 * output meets in the muxer, which interleaves it by time. The order is open(), writeSecond() with
 * rising seconds, then finish() once, since drained encoders take no more frames.
 */
#include "Export/StillPictureMp4Encoder.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <functional>
#include <vector>

namespace
{
constexpr AVRational videoTimeBase{1, 1000}; // milliseconds, so the last frame can end with the sound
// Goes into gop_size, which counts frames; at one frame a second, frames and seconds are the same
// number.
constexpr int keyFrameIntervalSeconds = 10;
constexpr int fallbackAudioFrameSize = 1024;
constexpr int encoderThreads = 4; // one frame a second needs little; leave the cores to the rest

juce::Result failure(const juce::String& what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return juce::Result::fail(what + ": " + juce::String(text));
}

struct FormatContextDeleter
{
    void operator()(AVFormatContext* context) const
    {
        // Freeing the context does not close its file, so the file is closed first. After finish()
        // has closed it, pb is null and this step is skipped.
        if (context->pb != nullptr)
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecContextDeleter
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerDeleter
{
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct FifoDeleter
{
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};
/** An option set for one FFmpeg call, freed whatever the call left in it. */
class Options
{
public:
    Options& set(const char* key, const char* value)
    {
        av_dict_set(&dictionary, key, value, 0);
        return *this;
    }
    // Hands out the address because an FFmpeg open call replaces the dictionary with one holding
    // the entries it did not use, and the destructor must free that one.
    AVDictionary** get() { return &dictionary; }
    ~Options() { av_dict_free(&dictionary); }

private:
    AVDictionary* dictionary = nullptr;
};
} // namespace

struct StillPictureMp4Encoder::State
{
    juce::Result openContainer();
    juce::Result openVideo(const juce::Image& frame);
    juce::Result openAudio();
    juce::Result openFileAndWriteHeader();
    juce::Result encode(AVCodecContext& codec, AVFrame* frame, const char* failureText,
                        const std::function<juce::Result(AVPacket*)>& writeEncoded);
    juce::Result encodeVideo(AVFrame* frame);
    juce::Result writeVideoPacket(AVPacket* packet);
    juce::Result encodeAudio(AVFrame* frame);
    juce::Result resampleIntoFifo(const uint8_t** input, int numFrames);
    juce::Result encodeFifo(bool includePartialFrame);
    juce::Result writePacket(AVPacket* packet, AVCodecContext& codec, AVStream& stream);

    Settings settings;
    std::unique_ptr<AVFormatContext, FormatContextDeleter> container;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> video, audio;
    // Both stream pointers belong to the container and are valid only as long as it lives.
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    std::unique_ptr<AVFrame, FrameDeleter> picture, audioFrame;
    // `packet` receives the output of either encoder in turn. `heldVideoPacket` keeps the newest
    // video packet, whose duration is not known yet; it has content to write only while
    // holdingVideoPacket is true.
    std::unique_ptr<AVPacket, PacketDeleter> packet, heldVideoPacket;
    bool holdingVideoPacket = false;
    std::unique_ptr<SwrContext, ResamplerDeleter> resampler;
    std::unique_ptr<AVAudioFifo, FifoDeleter> fifo;
    // One buffer per channel, kept between calls so that its memory is reused.
    std::vector<std::vector<float>> resampled;
    int64_t inputSamples = 0;   // per channel, at the input rate: where the sound ends
    int64_t encodedSamples = 0; // per channel, at the output rate: the next audio frame's time
};

juce::Result StillPictureMp4Encoder::State::openContainer()
{
    AVFormatContext* raw = nullptr;
    if (const auto code = avformat_alloc_output_context2(&raw, nullptr, "mp4", nullptr); code < 0)
        return failure("failed to create the MP4 container", code);
    container.reset(raw);
    packet.reset(av_packet_alloc());
    heldVideoPacket.reset(av_packet_alloc());
    if (packet == nullptr || heldVideoPacket == nullptr)
        return failure("failed to allocate a packet", AVERROR(ENOMEM));
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::openVideo(const juce::Image& frame)
{
    // The preset and tune options set below are libx264's own. Another H.264 encoder that lacks
    // them leaves them unused in the dictionary, and opening it does not fail for that.
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (codec == nullptr)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (codec == nullptr)
        return juce::Result::fail("no H.264 encoder");

    video.reset(avcodec_alloc_context3(codec));
    if (video == nullptr)
        return failure("failed to create the video encoder", AVERROR(ENOMEM));
    video->width = frame.getWidth();
    video->height = frame.getHeight();
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    video->time_base = videoTimeBase;
    video->framerate = {1, 1};
    video->bit_rate = settings.videoBitRate;
    video->gop_size = keyFrameIntervalSeconds;
    video->max_b_frames = 0; // packets in presentation order, so each frame's duration is known
    video->thread_count = encoderThreads;
    // MP4 keeps the codec's setup data in the file header instead of in the stream. The encoder
    // has to know this before avcodec_open2(), which produces that data.
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    Options options;
    options.set("preset", "veryfast").set("tune", "stillimage");
    if (const auto code = avcodec_open2(video.get(), codec, options.get()); code < 0)
        return failure("failed to open the H.264 encoder", code);

    videoStream = avformat_new_stream(container.get(), nullptr);
    if (videoStream == nullptr)
        return failure("failed to add the video track", AVERROR(ENOMEM));
    videoStream->time_base = video->time_base;
    // Copies the setup data of the opened encoder into the track, so this cannot move ahead of
    // avcodec_open2().
    if (const auto code = avcodec_parameters_from_context(videoStream->codecpar, video.get()); code < 0)
        return failure("failed to describe the video track", code);

    picture.reset(av_frame_alloc());
    if (picture == nullptr)
        return failure("failed to allocate the picture", AVERROR(ENOMEM));
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    // The buffer is sized from the format, width and height set just above, so those must come
    // first.
    if (const auto code = av_frame_get_buffer(picture.get(), 0); code < 0)
        return failure("failed to allocate the picture", code);

    // A JUCE ARGB image lies in memory as B, G, R, A on this little-endian platform.
    auto* converter = sws_getContext(frame.getWidth(), frame.getHeight(), AV_PIX_FMT_BGRA, video->width, video->height,
                                     video->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (converter == nullptr)
        return juce::Result::fail("failed to convert the picture");
    // Rows are read as four bytes per pixel, so the image must be ARGB, as VideoThumbnail::draw()
    // makes it. Source and target sizes are equal, so only the pixel format changes. `pixels` must
    // outlive the sws_scale() call that reads through it.
    const juce::Image::BitmapData pixels(frame, juce::Image::BitmapData::readOnly);
    const uint8_t* sourceRows[] = {pixels.data};
    const int sourceStrides[] = {pixels.lineStride};
    sws_scale(converter, sourceRows, sourceStrides, 0, frame.getHeight(), picture->data, picture->linesize);
    sws_freeContext(converter);
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::openAudio()
{
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr)
        return juce::Result::fail("no AAC encoder");

    audio.reset(avcodec_alloc_context3(codec));
    if (audio == nullptr)
        return failure("failed to create the audio encoder", AVERROR(ENOMEM));
    const auto outputRate = juce::roundToInt(settings.outputSampleRate);
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = outputRate;
    av_channel_layout_default(&audio->ch_layout, settings.numChannels);
    audio->bit_rate = settings.audioBitRate;
    audio->time_base = {1, outputRate};
    if (container->oformat->flags & AVFMT_GLOBALHEADER)
        audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const auto code = avcodec_open2(audio.get(), codec, nullptr); code < 0)
        return failure("failed to open the AAC encoder", code);

    audioStream = avformat_new_stream(container.get(), nullptr);
    if (audioStream == nullptr)
        return failure("failed to add the sound track", AVERROR(ENOMEM));
    audioStream->time_base = audio->time_base;
    if (const auto code = avcodec_parameters_from_context(audioStream->codecpar, audio.get()); code < 0)
        return failure("failed to describe the sound track", code);

    SwrContext* rawResampler = nullptr;
    AVChannelLayout inputLayout;
    av_channel_layout_default(&inputLayout, settings.numChannels);
    auto code = swr_alloc_set_opts2(&rawResampler, &audio->ch_layout, AV_SAMPLE_FMT_FLTP, outputRate, &inputLayout,
                                    AV_SAMPLE_FMT_FLTP, juce::roundToInt(settings.inputSampleRate), 0, nullptr);
    av_channel_layout_uninit(&inputLayout);
    // Taken over before the check, so a resampler whose swr_init() fails is still freed. The check
    // runs swr_init() only if the allocation succeeded.
    resampler.reset(rawResampler);
    if (code < 0 || (code = swr_init(resampler.get())) < 0)
        return failure("failed to set up the sound's resampling", code);

    // The encoder sets frame_size when it opens; 0 means that it has no fixed size, and the
    // fallback is used.
    const auto frameSize = audio->frame_size > 0 ? audio->frame_size : fallbackAudioFrameSize;
    // Two frames are only the starting capacity; the FIFO grows when a write needs more.
    fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, settings.numChannels, 2 * frameSize));
    audioFrame.reset(av_frame_alloc());
    if (fifo == nullptr || audioFrame == nullptr)
        return failure("failed to allocate the sound buffers", AVERROR(ENOMEM));
    audioFrame->format = AV_SAMPLE_FMT_FLTP;
    // Besides sizing the buffer below, this count is where encodeFifo() later reads the full frame
    // size from.
    audioFrame->nb_samples = frameSize;
    audioFrame->sample_rate = outputRate;
    av_channel_layout_copy(&audioFrame->ch_layout, &audio->ch_layout);
    if (const auto frameCode = av_frame_get_buffer(audioFrame.get(), 0); frameCode < 0)
        return failure("failed to allocate the sound buffers", frameCode);
    resampled.assign((size_t) settings.numChannels, {});
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::openFileAndWriteHeader()
{
    // "file:" and the whitelist keep FFmpeg from reading a protocol into the path.
    const auto url = "file:" + settings.outputFile.getFullPathName();
    // The muxer opens the file again by these to move its index to the front.
    container->url = av_strdup(url.toRawUTF8());
    // The context frees both strings itself with FFmpeg's allocator, hence av_strdup() and no
    // release here.
    container->protocol_whitelist = av_strdup("file");
    if (container->url == nullptr || container->protocol_whitelist == nullptr)
        return failure("failed to open the output file", AVERROR(ENOMEM));
    // avio_open2() is not given the context, so the whitelist has to be passed to it separately.
    Options openOptions;
    openOptions.set("protocol_whitelist", "file");
    if (const auto code = avio_open2(&container->pb, url.toRawUTF8(), AVIO_FLAG_WRITE, nullptr, openOptions.get());
        code < 0)
        return failure("failed to open the output file", code);

    Options muxerOptions;
    // The move happens inside av_write_trailer(), so finish() has to pass over the written data
    // again, which takes longer for a larger file.
    muxerOptions.set("movflags", "+faststart");
    // Both tracks must exist by now. The muxer may replace their time bases here, which is why
    // writePacket() reads the stream's value for each packet.
    if (const auto code = avformat_write_header(container.get(), muxerOptions.get()); code < 0)
        return failure("failed to write the MP4 header", code);
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::writePacket(AVPacket* toWrite, AVCodecContext& codec, AVStream& stream)
{
    toWrite->stream_index = stream.index;
    // Converts the timestamps and the duration together, so a duration must be set before this
    // call. If the muxer chose 1/16000 for the video, 3000 ms becomes 48000.
    av_packet_rescale_ts(toWrite, codec.time_base, stream.time_base);
    // Takes over the packet's data and leaves the packet blank, so the caller can use the same
    // packet again.
    if (const auto code = av_interleaved_write_frame(container.get(), toWrite); code < 0)
        return failure("failed to write to the MP4 file", code);
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::writeVideoPacket(AVPacket* received)
{
    // Each frame lasts until the next; the last one is held back until finish() knows the end.
    if (holdingVideoPacket)
    {
        // With a held packet at 2000 and a new one at 3000, the held one gets 1000 ms. This relies
        // on packets arriving in presentation order, as set in openVideo(); reordered ones could
        // give a negative duration.
        heldVideoPacket->duration = received->pts - heldVideoPacket->pts;
        if (auto result = writePacket(heldVideoPacket.get(), *video, *videoStream); result.failed())
            return result;
    }
    // The held packet is blank here, either new or just written, so moving into it leaks nothing.
    // The received packet becomes blank for the next receive.
    av_packet_move_ref(heldVideoPacket.get(), received);
    holdingVideoPacket = true;
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::encode(AVCodecContext& codec, AVFrame* frame, const char* failureText,
                                                   const std::function<juce::Result(AVPacket*)>& writeEncoded)
{
    // A null frame starts the final drain. The loop below empties the encoder after each send, so
    // the next send is not turned away for pending output.
    if (const auto code = avcodec_send_frame(&codec, frame); code < 0)
        return failure(failureText, code);
    for (;;)
    {
        const auto code = avcodec_receive_packet(&codec, packet.get());
        // EAGAIN means that the encoder wants another frame first, EOF that a drain is complete.
        // Both are normal ends, and a single send may yield no packet or several.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return juce::Result::ok();
        if (code < 0)
            return failure(failureText, code);
        if (auto result = writeEncoded(packet.get()); result.failed())
            return result;
    }
}

juce::Result StillPictureMp4Encoder::State::encodeVideo(AVFrame* frame)
{
    return encode(*video, frame, "failed to encode the picture",
                  [this](AVPacket* encoded) { return writeVideoPacket(encoded); });
}

juce::Result StillPictureMp4Encoder::State::encodeAudio(AVFrame* frame)
{
    // Sound packets go straight to the muxer; unlike video packets they need no later packet to
    // fix their duration.
    return encode(*audio, frame, "failed to encode the sound",
                  [this](AVPacket* encoded) { return writePacket(encoded, *audio, *audioStream); });
}

juce::Result StillPictureMp4Encoder::State::resampleIntoFifo(const uint8_t** input, int numFrames)
{
    // An upper bound that includes samples still delayed inside the resampler. Null input with 0
    // frames, as finish() passes, fetches that remainder.
    const auto capacity = swr_get_out_samples(resampler.get(), numFrames);
    if (capacity <= 0)
        return juce::Result::ok();

    std::vector<uint8_t*> outputs;
    for (auto& channel : resampled)
    {
        channel.resize((size_t) capacity);
        // The pointer is taken after the resize, which may move the buffer.
        outputs.push_back(reinterpret_cast<uint8_t*>(channel.data()));
    }
    // Often yields fewer samples than the capacity, so only `converted` of them go to the FIFO;
    // the rest of the buffer is stale.
    const auto converted = swr_convert(resampler.get(), outputs.data(), capacity, input, numFrames);
    if (converted < 0)
        return failure("failed to resample the sound", converted);
    if (av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(outputs.data()), converted) < converted)
        return failure("failed to buffer the sound", AVERROR(ENOMEM));
    return juce::Result::ok();
}

juce::Result StillPictureMp4Encoder::State::encodeFifo(bool includePartialFrame)
{
    const auto frameSize = audioFrame->nb_samples > 0 ? audioFrame->nb_samples : fallbackAudioFrameSize;
    const bool partialFrameAllowed = (audio->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) != 0;
    for (;;)
    {
        const auto available = av_audio_fifo_size(fifo.get());
        // With 48000 samples waiting and frames of 1024, 46 frames are sent and 896 samples stay
        // for the next call, unless a partial frame is allowed.
        if (available == 0 || (available < frameSize && !includePartialFrame))
            return juce::Result::ok();

        // The encoder may still hold a reference to the previous frame's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        if (const auto code = av_frame_make_writable(audioFrame.get()); code < 0)
            return failure("failed to encode the sound", code);
        const auto numFrames = juce::jmin(available, frameSize);
        av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(audioFrame->data), numFrames);
        auto framesToSend = numFrames;
        // Fills a short last frame with silence if the encoder demands full ones: 896 samples get
        // 128 zeros per channel and go out as 1024.
        if (numFrames < frameSize && !partialFrameAllowed)
        {
            for (int channel = 0; channel < settings.numChannels; ++channel)
                std::fill_n(reinterpret_cast<float*>(audioFrame->data[channel]) + numFrames, frameSize - numFrames,
                            0.0f);
            framesToSend = frameSize;
        }
        audioFrame->nb_samples = framesToSend;
        // The encoder's time base is one output sample, so the running sample count is itself the
        // timestamp.
        audioFrame->pts = encodedSamples;
        encodedSamples += framesToSend;
        const auto result = encodeAudio(audioFrame.get());
        // Restored before the result is looked at, because the next pass and the next call take
        // the full frame size from this field.
        audioFrame->nb_samples = frameSize;
        if (result.failed())
            return result;
    }
}

StillPictureMp4Encoder::StillPictureMp4Encoder() : state(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to delete it.
StillPictureMp4Encoder::~StillPictureMp4Encoder() = default;

juce::Result StillPictureMp4Encoder::open(const Settings& settings, const juce::Image& frame)
{
    // YUV 4:2:0 stores one colour sample for two by two pixels, hence the even sizes.
    jassert(frame.getWidth() % 2 == 0 && frame.getHeight() % 2 == 0);
    av_log_set_level(AV_LOG_ERROR); // the libraries' own chatter would flood the log
    // Stored first, as the steps below read their settings from the state.
    state->settings = settings;
    if (auto result = state->openContainer(); result.failed())
        return result;
    if (auto result = state->openVideo(frame); result.failed())
        return result;
    if (auto result = state->openAudio(); result.failed())
        return result;
    return state->openFileAndWriteHeader();
}

juce::Result StillPictureMp4Encoder::writeSecond(int64_t second, const float* const* channels, int numFrames)
{
    // Second 3 becomes 3 * 1000 = 3000. The encoder needs rising timestamps, so a second must not
    // be repeated.
    state->picture->pts = second * videoTimeBase.den;
    if (auto result = state->encodeVideo(state->picture.get()); result.failed())
        return result;

    // Counted before resampling, so the end of the picture does not depend on how many samples the
    // resampler has released.
    state->inputSamples += numFrames;
    std::vector<const uint8_t*> input;
    for (int channel = 0; channel < state->settings.numChannels; ++channel)
        input.push_back(reinterpret_cast<const uint8_t*>(channels[channel]));
    if (auto result = state->resampleIntoFifo(input.data(), numFrames); result.failed())
        return result;
    return state->encodeFifo(false);
}

juce::Result StillPictureMp4Encoder::finish()
{
    auto& s = *state;
    // Drains the video first, so that the packet left in hold is really the last one.
    if (auto result = s.encodeVideo(nullptr); result.failed())
        return result;
    if (s.holdingVideoPacket)
    {
        // For 115200 samples at 48000 Hz the end is 2400 ms; a last frame at 2000 then lasts 400
        // ms. The minimum of 1 covers a last frame with no sound after it.
        const auto endMs =
            (int64_t) std::llround((double) s.inputSamples * videoTimeBase.den / s.settings.inputSampleRate);
        s.heldVideoPacket->duration = juce::jmax((int64_t) 1, endMs - s.heldVideoPacket->pts);
        s.holdingVideoPacket = false;
        if (auto result = s.writePacket(s.heldVideoPacket.get(), *s.video, *s.videoStream); result.failed())
            return result;
    }

    // The resampler's remainder has to reach the FIFO before the partial frame is sent, since a
    // short frame may only be the last one.
    if (auto result = s.resampleIntoFifo(nullptr, 0); result.failed())
        return result;
    if (auto result = s.encodeFifo(true); result.failed())
        return result;
    if (auto result = s.encodeAudio(nullptr); result.failed())
        return result;

    if (const auto code = av_write_trailer(s.container.get()); code < 0)
        return failure("failed to finish the MP4 file", code);
    // Closed here rather than left to the deleter, which could not report a failed write.
    if (const auto code = avio_closep(&s.container->pb); code < 0)
        return failure("failed to close the MP4 file", code);
    return juce::Result::ok();
}
