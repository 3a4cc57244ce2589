#pragma once

#include <Pads/PadInfo.h>
#include <Pads/PplmlElement.h>

#include <string>

namespace halden::test
{

/** The exact bytes the writer produces for this document. */
inline std::string writeDocumentBytes(const pplml::PplmlElement& root, const pplml::PplmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out;
    root.writeTo(out, format);
    return std::string(static_cast<const char*>(out.getData()), out.getDataSize());
}

/** The exact bytes of this document written as a pad list. */
inline std::string writePadListBytes(const pplml::PplmlElement& root)
{
    return writeDocumentBytes(root, Orvantis::getPadListTextFormat());
}

} // namespace halden::test
