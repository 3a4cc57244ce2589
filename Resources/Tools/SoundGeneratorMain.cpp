// Writes the factory sounds of the first pad bank and their pad list "marlune.ppl".
// Usage: halden_sound_generator <default sounds folder>

#include "DefaultSoundSynth.h"
#include "PadListWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
using Sound = Orvantis::DefaultSoundSynth::Sound;

// One row of the table below; its position in the table, not a field, decides the pad number.
struct FactoryPad
{
    Sound sound;
    const char* fileName;
    const char* colour;
    const char* playMethod;
};

// Bank 1, pads 1 to 8. Long textures latch, the buzzer sounds while held, the countdown restarts
// when pressed again, the rest play once.
const FactoryPad FACTORY_PADS[] = {
    {Sound::applause, "Applause.wav", "color_yellow", "method_latch"},
    {Sound::jingle, "Jingle.wav", "color_orange", "method_play"},
    {Sound::drumRoll, "DrumRoll.wav", "color_red", "method_play"},
    {Sound::bell, "Bell.wav", "color_blue", "method_play"},
    {Sound::whoosh, "Whoosh.wav", "color_lime", "method_play"},
    {Sound::cheer, "Cheer.wav", "color_green", "method_latch"},
    {Sound::buzzer, "Buzzer.wav", "color_pink", "method_touch"},
    {Sound::countdown, "Countdown.wav", "color_skyblue", "method_replay"},
};

// A fixed stamp keeps the list identical from build to build.
constexpr const char* LIST_DATE = "2024-01-01";
constexpr const char* LIST_TIME = "00:00:00";

// Writes the buffer as a 16-bit WAV file, replacing any file already at the target.
juce::Result writeWav(const juce::AudioBuffer<float>& buffer, const juce::File& target)
{
    // A FileOutputStream opens an existing file at its end, so without this the new sound would
    // land behind the old bytes.
    target.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(target);
    if (!stream->openedOk())
        return juce::Result::fail("Cannot write " + target.getFullPathName());

    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        stream.get(), Orvantis::DefaultSoundSynth::SAMPLE_RATE, (unsigned int) buffer.getNumChannels(), 16, {}, 0));
    // When no writer is created, the stream still belongs to the unique_ptr, which closes it on
    // this return. That is why the release below must come after the check and not before it.
    if (writer == nullptr)
        return juce::Result::fail("No WAV writer for " + target.getFullPathName());
    stream.release(); // the writer owns the stream now

    if (!writer->writeFromAudioSampleBuffer(buffer, 0, buffer.getNumSamples()))
        return juce::Result::fail("Cannot write the samples of " + target.getFullPathName());
    // Leaving the function destroys the writer, which completes the WAV header and then deletes
    // the stream it owns.
    return juce::Result::ok();
}

// Renders and writes the sounds first and the list last, stopping at the first failure. Files
// written before a failure stay in the folder, but the new list is only written once every sound
// has been.
juce::Result generate(const juce::File& folder)
{
    // A folder that already exists counts as success.
    if (auto created = folder.createDirectory(); created.failed())
        return created;

    const Orvantis::DefaultSoundSynth synth;
    std::vector<Orvantis::PadListWriter::Item> items;
    for (const auto& pad : FACTORY_PADS)
    {
        if (auto written = writeWav(synth.render(pad.sound), folder.getChildFile(pad.fileName)); written.failed())
            return written;
        // The size is read before the item is added, so the first sound gets pad 1 and the eighth
        // pad 8. The special effect is empty and the volume prints as "0.0".
        items.push_back({(int) items.size() + 1, pad.fileName, pad.colour, pad.playMethod, {}, 0.0f});
    }

    const auto list = Orvantis::PadListWriter(LIST_DATE, LIST_TIME).write(items);
    const auto listFile = folder.getChildFile("marlune.ppl");
    listFile.deleteFile();
    // The byte count leaves out the terminating null, so the file ends with the list's last line
    // break.
    if (!listFile.replaceWithData(list.toRawUTF8(), list.getNumBytesAsUTF8()))
        return juce::Result::fail("Cannot write " + listFile.getFullPathName());
    return juce::Result::ok();
}
} // namespace

// Exits with 0 on success, 1 when generating fails and 2 for a wrong number of arguments; messages
// go to the error stream.
int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <default sounds folder>\n";
        return 2;
    }

    const auto result = generate(juce::File(argv[1]));
    if (result.failed())
    {
        std::cerr << result.getErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
