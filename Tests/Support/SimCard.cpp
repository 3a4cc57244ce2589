#include "Support/SimCard.h"

namespace halden::test
{

SimCard SimCard::blank(const juce::File& parent)
{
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
    juce::HeapBlock<char> block(65536, true);
    for (juce::int64 written = 0; written < bytes; written += 65536)
        out.write(block, (size_t) juce::jmin<juce::int64>(65536, bytes - written));
    return card;
}

int SimCard::getSettingsGeneration() const
{
    return folder.getChildFile(SETTINGS_FILE).loadFileAsString().fromFirstOccurrenceOf("generation=", false, false).getIntValue();
}

void SimCard::writeSettings(int generation) const
{
    folder.getChildFile(SETTINGS_FILE).replaceWithText("MARLUNE SETTINGS\ngeneration=" + juce::String(generation) + "\n");
}

} // namespace halden::test
