#pragma once

#include <juce_core/juce_core.h>

namespace halden::test
{

/** A folder laid out as the device's SD card: "marlune.sys", "SOUNDPAD" with "marlune.ppl", and
    "PODCAST". Built inside a given parent folder, which the test owns. */
struct SimCard
{
    juce::File folder;

    /** The folder only. */
    static SimCard blank(const juce::File& parent);
    /** A settings file of generation 1, an empty pad list and an empty recordings folder. */
    static SimCard withDefaults(const juce::File& parent);
    /** As withDefaults, with one big sound in "SOUNDPAD" (a wide window for a drop). */
    static SimCard large(const juce::File& parent, juce::int64 bytes);

    static constexpr const char* SETTINGS_FILE = "marlune.sys";

    /** The generation number written into the card's settings file, 0 when it has none. */
    int getSettingsGeneration() const;
    void writeSettings(int generation) const;
};

} // namespace halden::test
