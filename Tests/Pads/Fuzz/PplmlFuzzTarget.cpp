#include <Pads/PplmlDocument.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
enum class Texts
{
    compared,
    leftOut
};

/** Whether two trees hold the same elements, attributes and, when compared, texts in the same order. */
bool sameTree(const pplml::PplmlElement& a, const pplml::PplmlElement& b, Texts texts)
{
    if (a.getTagName() != b.getTagName() || a.getNumAttributes() != b.getNumAttributes())
        return false;

    for (int i = 0; i < a.getNumAttributes(); ++i)
        if (a.getAttributeName(i) != b.getAttributeName(i) || a.getAttributeValue(i) != b.getAttributeValue(i))
            return false;

    auto next = [texts](const pplml::PplmlElement* child) {
        while (texts == Texts::leftOut && child != nullptr && child->isTextElement())
            child = child->getNextElement();
        return child;
    };

    auto* childA = next(a.getFirstChildElement());
    auto* childB = next(b.getFirstChildElement());

    for (; childA != nullptr && childB != nullptr;
         childA = next(childA->getNextElement()), childB = next(childB->getNextElement()))
        if (!sameTree(*childA, *childB, texts))
            return false;

    return childA == nullptr && childB == nullptr;
}

juce::String written(const pplml::PplmlElement& root)
{
    pplml::PplmlElement::TextFormat padListFormat;
    padListFormat.addDefaultHeader = false;

    juce::MemoryOutputStream out;
    root.writeTo(out, padListFormat);
    return out.toUTF8();
}

/** Stops the run with both documents as written when they differ. */
void check(bool same, const char* what, const pplml::PplmlElement& before, const pplml::PplmlElement* after)
{
    if (same)
        return;
    std::fprintf(stderr, "pad list markup: %s\n--- before\n%s\n--- after\n%s\n", what, written(before).toRawUTF8(),
                 after != nullptr ? written(*after).toRawUTF8() : "(none)");
    std::abort();
}
} // namespace

// The fuzzer's entry point: read, and when that works write and read back what was written.
// Elements and attribute values of UTF-8 input come back exactly as read. Text is never decoded on reading, so
// the text of a first reading may come back escaped; from then on it comes back as it went.
// The pad tests call it as well, on their table of hostile inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(data), (int) size);

    if (auto root = pplml::parsePplml(text))
    {
        root->getAllSubText();

        // Bytes that are no UTF-8 are read leniently and cannot be expected to come back as they were.
        if (!juce::CharPointer_UTF8::isValidString(reinterpret_cast<const char*>(data), (int) size))
            return 0;

        auto again = pplml::parsePplml(written(*root));
        check(again != nullptr && sameTree(*root, *again, Texts::leftOut),
              "elements or attributes changed on their way through", *root, again.get());

        auto third = pplml::parsePplml(written(*again));
        check(third != nullptr && sameTree(*again, *third, Texts::compared), "a document written twice changed", *again,
              third.get());
    }

    return 0;
}
