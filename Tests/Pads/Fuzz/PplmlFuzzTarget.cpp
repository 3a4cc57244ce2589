#include <Pads/PplmlDocument.h>

#include <cstddef>
#include <cstdint>

// The fuzzer's entry point: read, and when that works write and read back what was written.
// The pad tests call it as well, on their table of hostile inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(data), (int) size);

    if (auto root = pplml::parsePplml(text))
    {
        pplml::PplmlElement::TextFormat padListFormat;
        padListFormat.addDefaultHeader = false;

        juce::MemoryOutputStream written;
        root->writeTo(written, padListFormat);
        root->getAllSubText();
        pplml::parsePplml(written.toUTF8());
    }

    return 0;
}
