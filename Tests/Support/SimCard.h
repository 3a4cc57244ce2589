#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace halden::test
{

/** A folder laid out as the device's SD card: "marlune.sys", "SOUNDPAD" with "marlune.ppl", and
    "PODCAST". Built inside a given parent folder, which the test owns. */
struct SimCard
{
    /** One item of a card's pad list, with the sound the card holds for it. */
    struct Pad
    {
        Pad(int padNumber, juce::String soundName = {}) : number(padNumber), fname(std::move(soundName)) {}

        int number;             // 1 to 64; written as "A%03d"
        juce::String fname;     // empty: no sound
        juce::String color = "yellow";
        juce::String volume = "0.0";
        juce::String playmethod = "latch";
        juce::String advanced;
        bool soundOnCard = true; // false: the list names a sound the card lacks
    };

    /** How a poly recording on the card is laid out. */
    struct Poly
    {
        int numChannels = 14;
        int numFragments = 1;             // 1: "poly.wav"; more: "poly_01.wav", "poly_02.wav", ...
        juce::int64 framesPerFragment = 4800;
        std::vector<juce::int64> cues;    // sample offsets in every fragment; 0 is allowed
        int bitsPerSample = 24;
    };

    juce::File folder;

    /** The folder only. */
    static SimCard blank(const juce::File& parent);
    /** A settings file of generation 1, an empty pad list and an empty recordings folder. */
    static SimCard withDefaults(const juce::File& parent);
    /** As withDefaults, with one big sound in "SOUNDPAD" (a wide window for a drop). */
    static SimCard large(const juce::File& parent, juce::int64 bytes);

    /** As withDefaults, with a pad list of these items and a short WAV sound for each. */
    static SimCard withPads(const juce::File& parent, const std::vector<Pad>& pads);
    /** As withDefaults, with a pad list whose root lacks "body". */
    static SimCard brokenList(const juce::File& parent);
    /** As withPads, with pad 1 "present.wav" on the card and pad 2 naming "missing.wav", which it lacks. */
    static SimCard listNamingMissingSound(const juce::File& parent);
    /** As withDefaults, with a poly recording in "PODCAST". */
    static SimCard withPoly(const juce::File& parent, const Poly&);
    /** As withPoly, with the system's hidden companion "._poly.wav" beside the recording. */
    static SimCard withHiddenCompanion(const juce::File& parent);

    /** The pad list text for these items, written the way the device lays it out. */
    static juce::String padListText(const std::vector<Pad>& pads);
    /** The value of channel c (from 0) in every frame of a recording that withPoly writes. */
    static float polyChannelValue(int channel);

    juce::File getSoundFolder() const { return folder.getChildFile("SOUNDPAD"); }
    juce::File getPadList() const { return folder.getChildFile("SOUNDPAD/marlune.ppl"); }
    juce::File getPodcastFolder() const { return folder.getChildFile("PODCAST"); }

    static constexpr const char* SETTINGS_FILE = "marlune.sys";

    /** The generation number written into the card's settings file, 0 when it has none. */
    int getSettingsGeneration() const;
    void writeSettings(int generation) const;
};

} // namespace halden::test
