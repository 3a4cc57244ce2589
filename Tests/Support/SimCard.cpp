/*
 * Builds folders that imitate a device's card, with a settings file, a sound folder with its pad
 * list, and a podcast folder. The factories build on each other: blank() makes the bare folder,
 * withDefaults() fills in the standard contents, and the others add to or overwrite those for one
 * situation. The pad list is assembled as text, while sounds and multichannel recordings are
 * written as real WAV files with predictable contents. Settings carry a generation number that can
 * be written and read back.
 */
#include "Support/SimCard.h"
#include "Support/TestWavFiles.h"
#include <algorithm>

namespace halden::test
{

SimCard SimCard::blank(const juce::File& parent)
{
    // The name is fixed, so two cards made under the same parent share one folder, and files
    // already there stay.
    SimCard card{parent.getChildFile("card")};
    card.folder.createDirectory();
    return card;
}

SimCard SimCard::withDefaults(const juce::File& parent)
{
    auto card = blank(parent);
    card.writeSettings(1);
    card.folder.getChildFile("SOUNDPAD").createDirectory();
    card.folder.getChildFile("SOUNDPAD/marlune.ppl").replaceWithText("<ppl>\r\n  <head/>\r\n  <body/>\r\n</ppl>\r\n");
    card.folder.getChildFile("PODCAST").createDirectory();
    return card;
}

SimCard SimCard::large(const juce::File& parent, juce::int64 bytes)
{
    auto card = withDefaults(parent);
    juce::FileOutputStream out(card.folder.getChildFile("SOUNDPAD/large.wav"));
    // Zeroed on allocation, so the file is plain zero bytes without a WAV header, whatever its
    // extension says.
    juce::HeapBlock<char> block(65536, true);
    // The last block is cut to fit: 100000 bytes are written as 65536 and then 34464.
    for (juce::int64 written = 0; written < bytes; written += 65536)
        out.write(block, (size_t) std::min<juce::int64>(65536, bytes - written));
    return card;
}

int SimCard::getSettingsGeneration() const
{
    // Gives 0 when the file is missing or has no "generation=", which differs from the 1 that
    // withDefaults() writes.
    return folder.getChildFile(SETTINGS_FILE).loadFileAsString().fromFirstOccurrenceOf("generation=", false, false).getIntValue();
}

void SimCard::writeSettings(int generation) const
{
    // Replaces the whole file. getSettingsGeneration() searches for this exact "generation=" text,
    // so the two must change together.
    folder.getChildFile(SETTINGS_FILE).replaceWithText("MARLUNE SETTINGS\ngeneration=" + juce::String(generation) + "\n");
}

} // namespace halden::test

namespace halden::test
{

namespace
{
bool writeSound(const juce::File& file, int seed)
{
    WavSpec spec;
    spec.numChannels = 2;
    spec.bitsPerSample = 16;
    spec.lengthSeconds = 0.05;
    // Gives neighbouring pads different pitches: seed 1 is 440 Hz, 6 is 1540 Hz and 7 is back at
    // 220 Hz, repeating every seven.
    spec.frequencyHz = 220.0f * (float) (1 + seed % 7);
    return TestWavFiles::writeWav(file, spec);
}

bool writePolyFragment(const juce::File& file, const SimCard::Poly& poly)
{
    juce::StringPairArray metadata;
    // The WAV writer takes its cue points from these numbered keys and needs the count as well.
    // For the first cue the identifier is 1 and the order 0.
    metadata.set("NumCuePoints", juce::String((int) poly.cues.size()));

    for (size_t i = 0; i < poly.cues.size(); ++i)
    {
        auto prefix = "Cue" + juce::String((int) i);
        metadata.set(prefix + "Identifier", juce::String((int) i + 1));
        metadata.set(prefix + "Order", juce::String((int) i));
        metadata.set(prefix + "Offset", juce::String(poly.cues[i]));
    }

    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), 48000.0, (unsigned int) poly.numChannels, poly.bitsPerSample, metadata, 0));

    if (writer == nullptr)
        return false;

    // The writer has taken over the stream by now, so the unique_ptr must let go to avoid freeing
    // it twice.
    stream.release();
    juce::AudioBuffer<float> block(poly.numChannels, (int) poly.framesPerFragment);

    // A constant level per channel lets a reader tell from any one sample which channel it came
    // from.
    for (int c = 0; c < poly.numChannels; ++c)
        juce::FloatVectorOperations::fill(block.getWritePointer(c), SimCard::polyChannelValue(c),
                                          block.getNumSamples());

    return writer->writeFromAudioSampleBuffer(block, 0, block.getNumSamples());
}
} // namespace

juce::String SimCard::padListText(const std::vector<Pad>& pads)
{
    juce::String text = "<ppl>\r\n  <head>\r\n    <language>UTF-8</language>\r\n    <items>"
                        + juce::String((int) pads.size()) + "</items>\r\n    <marker>ZARN</marker>\r\n  </head>\r\n  <body>\r\n";

    for (const auto& pad : pads)
    {
        // Pad numbers count from 1 and banks hold eight: pad 8 becomes A008 with Bank1_8, pad 9
        // becomes A009 with Bank2_1.
        text << "    <item>\r\n"
             << "      <outnumber>" << juce::String::formatted("A%03d", pad.number) << "</outnumber>\r\n"
             << "      <fname>" << pad.fname << "</fname>\r\n"
             << "      <sname/>\r\n"
             << "      <_06color>" << pad.color << "</_06color>\r\n"
             << "      <_06volume>" << pad.volume << "</_06volume>\r\n"
             << "      <_06playmethod>" << pad.playmethod << "</_06playmethod>\r\n"
             << "      <_06advanced>" << pad.advanced << "</_06advanced>\r\n"
             << "      <comment>Bank" << (pad.number - 1) / 8 + 1 << "_" << (pad.number - 1) % 8 + 1 << "</comment>\r\n"
             << "    </item>\r\n";
    }

    return text + "  </body>\r\n</ppl>\r\n";
}

// Steps of 1/32, which a float holds exactly: channel 0 is 0.03125, channel 1 is 0.0625, and
// channel 31 reaches full scale at 1.0.
float SimCard::polyChannelValue(int channel) { return 0.03125f * (float) (channel + 1); }

SimCard SimCard::withPads(const juce::File& parent, const std::vector<Pad>& pads)
{
    auto card = withDefaults(parent);
    card.getPadList().replaceWithText(padListText(pads));

    // The list names every pad given, but a sound is written only for a pad that has a file name
    // and is marked as on the card.
    for (const auto& pad : pads)
        if (pad.fname.isNotEmpty() && pad.soundOnCard)
            writeSound(card.getSoundFolder().getChildFile(pad.fname), pad.number);

    return card;
}

SimCard SimCard::brokenList(const juce::File& parent)
{
    auto card = withDefaults(parent);
    // Still well-formed XML, but it has no body, and items stands beside head instead of inside
    // it.
    card.getPadList().replaceWithText("<ppl>\r\n  <head/>\r\n  <items/>\r\n</ppl>\r\n");
    return card;
}

SimCard SimCard::listNamingMissingSound(const juce::File& parent)
{
    Pad present{1, "present.wav"};
    Pad missing{2, "missing.wav"};
    missing.soundOnCard = false;
    return withPads(parent, {present, missing});
}

SimCard SimCard::withPoly(const juce::File& parent, const Poly& poly)
{
    auto card = withDefaults(parent);

    for (int f = 1; f <= poly.numFragments; ++f)
    {
        // A single fragment is poly.wav; three are poly_01.wav to poly_03.wav. Each has the same
        // length, levels and cue offsets, as the offsets are not shifted from one fragment to the
        // next.
        auto name = poly.numFragments == 1 ? juce::String("poly.wav") : juce::String::formatted("poly_%02d.wav", f);
        writePolyFragment(card.getPodcastFolder().getChildFile(name), poly);
    }

    return card;
}

SimCard SimCard::withHiddenCompanion(const juce::File& parent)
{
    auto card = withPoly(parent, {});
    // The leading dot hides the file on Unix-like systems. It ends in .wav but holds plain text,
    // so code that picks files by extension alone would take it for audio.
    card.getPodcastFolder().getChildFile("._poly.wav").replaceWithText("companion");
    return card;
}

} // namespace halden::test
