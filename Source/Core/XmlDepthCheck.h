#pragma once

#include <string_view>

namespace Orvantis
{

/** A flat scan of XML text that tells whether its elements nest deeper than a limit, made before
    the text reaches the framework's parser: that parser (and the value tree built from it)
    recurses once per level, so a document nested tens of thousands deep overflows the stack.
    Comments, CDATA sections, declarations and quoted attribute values are stepped over; text
    that is not XML at all passes and is left for the parser to refuse.
*/
class XmlDepthCheck
{
public:
    static bool isWithinDepth(std::string_view text, int maximumDepth);

private:
    /** The index just past the end of the construct opened at `start`, or npos. */
    static size_t skipConstruct(std::string_view text, size_t start);
    static size_t skipTag(std::string_view text, size_t start);
};

} // namespace Orvantis
