/*
 * Walks from one '<' to the next and counts open elements without recursion, so deep nesting costs
 * no stack. isWithinDepth() picks the kind of markup from the character after '<', and the skip
 * functions return the index to resume from. An unterminated construct gives npos, which ends the
 * walk with true.
 */
#include "Core/XmlDepthCheck.h"

namespace Orvantis
{

namespace
{
size_t skipPast(std::string_view text, size_t start, std::string_view terminator)
{
    auto found = text.find(terminator, start);
    return found == std::string_view::npos ? found : found + terminator.size();
}
} // namespace

bool XmlDepthCheck::isWithinDepth(std::string_view text, int maximumDepth)
{
    // An element a holding only a self-closing b takes the depth to 1, leaves it there for b and
    // returns it to 0, so it passes with a maximum of 1.
    int depth = 0;

    for (auto at = text.find('<'); at != std::string_view::npos; at = text.find('<', at))
    {
        const auto next = text.substr(at + 1, 1);

        if (next == "/")
        {
            --depth;
            at = skipPast(text, at, ">");
        }
        else if (next == "!" || next == "?")
        {
            at = skipConstruct(text, at);
        }
        else
        {
            at = skipTag(text, at);

            // An element that is not closed in its own tag opens a level.
            if (at != std::string_view::npos && text[at - 2] != '/' && ++depth > maximumDepth)
                return false;
        }
    }

    return true;
}

size_t XmlDepthCheck::skipConstruct(std::string_view text, size_t start)
{
    const auto rest = text.substr(start);

    // The search begins behind the opening, so its two dashes cannot count as part of the end
    // mark.
    if (rest.substr(0, 4) == "<!--")
        return skipPast(text, start + 4, "-->");

    if (rest.substr(0, 9) == "<![CDATA[")
        return skipPast(text, start + 9, "]]>");

    if (rest.substr(0, 2) == "<?")
        return skipPast(text, start, "?>");

    // A declaration; one with an internal subset counts its inner declarations on their own.
    return skipPast(text, start, ">");
}

// A '>' inside quotes does not end the tag, as in t="x>y"; only the quote that opened a value
// closes it.
size_t XmlDepthCheck::skipTag(std::string_view text, size_t start)
{
    char quote = 0;

    for (auto at = start + 1; at < text.size(); ++at)
    {
        const auto c = text[at];

        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return at + 1;
    }

    return std::string_view::npos;
}

} // namespace Orvantis
