/*
 * Parses the text of a pad list into a tree of PplmlElement nodes. parseDocumentElement sets up
 * the cursor, steps over the header, keeps the document type declaration as text, and then lets
 * readNextElement and readChildElements call each other down the tree. The methods share one
 * cursor, input, which runs towards end, and two flags: outOfData for text that ran out and
 * errorOccurred for a failure that voids the result. setError stops the parse, while recordError
 * notes a problem that is stepped over. Entity declarations are read on demand, and limits on
 * size, depth, nodes and expansion bound the work.
 */
#include "Pads/PplmlDocument.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace pplml
{

// The digits of a numeric character reference up to its semicolon.
struct NumericReference
{
    // 64 bits hold the longest run the readers accept, twelve decimal digits, without overflow;
    // whether the value is a real character is decided later, in appendNumericReference.
    juce::uint64 charCode = 0;
    const char* problem = nullptr; // recorded, parsing goes on
    bool dropped = false;          // nothing is inserted
};

namespace
{
bool isWhiteSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isNameCharacter(juce::juce_wchar c) noexcept
{
    if (c < 128)
        return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_' || c == '-' || c == ':' || c == '.';

    // Unicode's own categories, so that the C library's locale cannot change what a name is.
    auto category = utf8proc_category((utf8proc_int32_t) c);
    // The range covers the letter categories Lu, Ll, Lt, Lm and Lo, which utf8proc numbers in a
    // row; decimal digits of other scripts count too, combining marks do not.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

bool isValidCodePoint(juce::uint64 c) noexcept
{
    // Refuses zero, values beyond Unicode's last code point and the surrogate range, which stands
    // for no character by itself.
    return c != 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// The length of the well-formed UTF-8 sequence at p (shortest form, a Unicode scalar value),
// or 0 when there is none.
size_t wellFormedSequenceLength(const unsigned char* p, const unsigned char* end) noexcept
{
    if (*p < 0x80)
        return 1;

    // The lead byte gives the length. A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up
    // cannot start a sequence and gives 0.
    size_t length = (*p & 0xE0) == 0xC0 ? 2 : (*p & 0xF0) == 0xE0 ? 3 : (*p & 0xF8) == 0xF0 ? 4 : 0;

    if (length == 0 || (size_t) (end - p) < length)
        return 0;

    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    juce::uint32 value = *p & (0xFF >> (length + 1));

    for (size_t i = 1; i < length; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;

        value = (value << 6) | (p[i] & 0x3F);
    }

    // The lowest value that needs each length, indexed by length. The bytes C1 81 decode to 0x41,
    // which is below 0x80 and fits one byte, so this overlong form is refused.
    static const juce::uint32 smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return value >= smallest[length] && isValidCodePoint(value) ? length : 0;
}

// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD. JUCE's own
// string functions trust the lead bytes they meet, so no malformed sequence may reach a String.
std::string toWellFormedUtf8(const char* text, const char* end)
{
    std::string result;
    result.reserve((size_t) (end - text));
    auto* p = reinterpret_cast<const unsigned char*>(text);
    auto* e = reinterpret_cast<const unsigned char*>(end);

    while (p < e)
    {
        if (auto length = wellFormedSequenceLength(p, e))
        {
            result.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
        else
        {
            // One replacement for each bad byte, not for each bad sequence: a three-byte character
            // cut after two bytes gives two U+FFFD. As the replacement is three bytes long, the
            // result can grow to three times the input.
            result += "\xEF\xBF\xBD";
            ++p;
        }
    }

    return result;
}

bool isWellFormedUtf8(const char* text, const char* end) noexcept
{
    auto* p = reinterpret_cast<const unsigned char*>(text);
    auto* e = reinterpret_cast<const unsigned char*>(end);

    while (p < e)
    {
        auto length = wellFormedSequenceLength(p, e);

        if (length == 0)
            return false;

        p += length;
    }

    return true;
}

// The text between two pointers into a UTF-8 buffer.
juce::String stringBetween(const char* start, const char* finish)
{
    return juce::String::fromUTF8(start, (int) (finish - start));
}

const juce::String ENTITY_KEYWORD{"<!entity"};

struct PredefinedEntity
{
    const char* name;
    char character;
};

const PredefinedEntity PREDEFINED_ENTITIES[] = {
    {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"lt", '<'}, {"gt", '>'},
};

// After "&#x": at most eight hex digits; the character where reading stopped is skipped.
NumericReference readHexReference(const char*& p, const char* end)
{
    NumericReference reference;

    // Reading stops behind the semicolon, or behind the character that broke the reference. The
    // digits read so far stay in charCode: "41G;" gives 0x41 and leaves p on the semicolon.
    for (int numDigits = 0; p < end && *p != ';'; ++p)
    {
        // The cast through unsigned char keeps bytes from 0x80 up from turning into negative
        // values where char is signed.
        auto digit = juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar)(unsigned char) *p);

        if (digit < 0 || ++numDigits > 8)
        {
            // The whole character goes: skipping one byte of it would leave malformed UTF-8 in the value.
            reference.problem = "illegal escape sequence";
            p += std::max((size_t) 1, wellFormedSequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                               reinterpret_cast<const unsigned char*>(end)));
            return reference;
        }

        reference.charCode = (reference.charCode << 4) | (juce::uint64) digit;
    }

    // Running out of text is reported, but unlike in the decimal reader the value read so far is
    // kept.
    if (p >= end)
        reference.problem = "illegal escape sequence";
    else
        ++p;

    return reference;
}

// After "&#": at most twelve decimal digits; running out of text drops the reference.
NumericReference readDecimalReference(const char*& p, const char* end)
{
    NumericReference reference;

    for (int numDigits = 0;; ++p)
    {
        if (p >= end)
        {
            reference.problem = "unexpected end of input";
            reference.dropped = true;
            return reference;
        }

        if (*p == ';')
        {
            ++p;
            return reference;
        }

        // Stops on the thirteenth digit or the first character that is no digit, and leaves p
        // there, so that character is read again as ordinary text: "65x;" gives 65 with p on the
        // "x".
        if (++numDigits > 12 || *p < '0' || *p > '9')
        {
            reference.problem = "illegal escape sequence";
            return reference;
        }

        reference.charCode = reference.charCode * 10 + (juce::uint64)(*p - '0');
    }
}
} // namespace

//==============================================================================
PplmlDocument::PplmlDocument(const juce::String& textToParse) : originalText(textToParse) {}

std::unique_ptr<PplmlElement> PplmlDocument::getDocumentElement()
{
    return parseDocumentElement(originalText.getCharPointer(), false);
}

std::unique_ptr<PplmlElement> PplmlDocument::parseDocumentElement(juce::CharPointer_UTF8 text,
                                                                  bool onlyReadOuterDocumentElement)
{
    input = text.getAddress();
    // The first zero byte ends the input, whatever the string holds behind it.
    end = input + std::strlen(input);
    outOfData = false;
    errorOccurred = false;
    needToLoadDTD = true;
    depth = 0;
    numNodes = 0;
    numExpandedEntityChars = 0;

    // Failures up to the element stage set lastError directly and are reported by the null result,
    // without errorOccurred.
    if (input == end)
    {
        lastError = "not enough input";
        return {};
    }

    // Checked before the repair below, which copies the text and may enlarge it.
    if ((size_t) (end - input) > MAX_INPUT_BYTES)
    {
        lastError = "input too large";
        return {};
    }

    // Well-formed text is parsed in place. Otherwise the repaired copy goes into a member, because
    // input and end point into it for the rest of the parse.
    if (!isWellFormedUtf8(input, end))
    {
        wellFormedText = toWellFormedUtf8(input, end);
        input = wellFormedText.data();
        end = input + wellFormedText.size();
    }

    if (!parseHeader())
    {
        lastError = "malformed header";
        return {};
    }

    if (!parseDTD())
        return {};

    // From here on a non-empty lastError beside a returned root means that problems were stepped
    // over, such as an unknown entity.
    lastError.clear();
    // On an error readNextElement may still return a partly built node; holding it here deletes it
    // on the early return. Text behind the root element is not read.
    std::unique_ptr<PplmlElement> root(readNextElement(!onlyReadOuterDocumentElement));

    if (errorOccurred)
        return {};

    return root;
}

//==============================================================================
void PplmlDocument::setError(const juce::String& description)
{
    lastError = description;
    // The loops over children, quoted strings and entity values test this flag, so an error deep
    // in the recursion unwinds through them without passing a result upwards.
    errorOccurred = true;
}

void PplmlDocument::recordError(const juce::String& description)
{
    // A problem stepped over never hides an error that stopped the parse.
    if (!errorOccurred)
        lastError = description;
}

bool PplmlDocument::countNode()
{
    // Elements, attributes, text blocks and CDATA sections share this one budget, and callers ask
    // before they allocate.
    if (++numNodes <= MAX_NODES)
        return true;

    setError("too many elements");
    return false;
}

char PplmlDocument::peek(size_t offset) const noexcept
{
    // Gives 0 beyond the end, so callers can compare against markup characters without checking
    // the bounds first.
    return (size_t) (end - input) > offset ? input[offset] : 0;
}

bool PplmlDocument::textContinuesWith(const char* prefix, bool ignoreCase) const noexcept
{
    auto length = std::strlen(prefix);

    if ((size_t) (end - input) < length)
        return false;

    // Compares byte by byte, which is enough because the prefixes passed in are ASCII.
    for (size_t i = 0; i < length; ++i)
    {
        auto a = input[i], b = prefix[i];

        if (ignoreCase ? juce::CharacterFunctions::toLowerCase((juce::juce_wchar)(unsigned char) a) !=
                             juce::CharacterFunctions::toLowerCase((juce::juce_wchar)(unsigned char) b)
                       : a != b)
            return false;
    }

    return true;
}

const char* PplmlDocument::find(const char* from, ForwardSearch& search) const
{
    // A pattern missing from one position to the end is missing from every later position too.
    // Remembering that position lets later searches answer at once instead of scanning the rest of
    // the text again.
    if (search.knownAbsentFrom != nullptr && from >= search.knownAbsentFrom)
        return nullptr;

    std::string_view rest(from, (size_t) (end - from));
    auto position = rest.find(search.pattern);

    if (position == std::string_view::npos)
    {
        search.knownAbsentFrom = from;
        return nullptr;
    }

    return from + position;
}

juce::juce_wchar PplmlDocument::peekCodePoint(const char* at, const char** next) const noexcept
{
    // Bounded decoding: a malformed or truncated sequence gives its lead byte alone.
    auto lead = (unsigned char) *at;
    // Callers must make sure that at is before end, since the lead byte is read unconditionally.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    juce::juce_wchar value = extra == 3   ? (lead & 0x07)
                             : extra == 2 ? (lead & 0x0F)
                             : extra == 1 ? (lead & 0x1F)
                                          : lead;

    // A stray continuation byte, or a sequence with too few bytes left, falls back to the lead
    // byte. With two bytes left and two continuation bytes expected, 2 <= 2 holds and at[2] is not
    // read.
    if (lead >= 0x80 && (extra == 0 || end - at <= extra))
        extra = 0, value = lead;

    for (int i = 1; i <= extra; ++i)
    {
        auto byte = (unsigned char) at[i];

        if ((byte & 0xC0) != 0x80)
        {
            extra = 0;
            value = lead;
            break;
        }

        value = (value << 6) | (byte & 0x3F);
    }

    // Moves on by at least one byte, so loops built on this method make progress even over
    // malformed input.
    if (next != nullptr)
        *next = at + 1 + extra;

    return value;
}

const char* PplmlDocument::findEndOfName(const char* from) const noexcept
{
    // Returns from itself when no name starts there, which callers use as the test for a missing
    // name. The first character follows the same rule as the others, so a name may begin with a
    // digit.
    while (from < end)
    {
        const char* next = nullptr;

        if (!isNameCharacter(peekCodePoint(from, &next)))
            break;

        from = next;
    }

    return from;
}

juce::juce_wchar PplmlDocument::readNextChar() noexcept
{
    if (input >= end)
    {
        // The 0 returned with this flag matches no markup character, so a caller that expects '='
        // fails without an extra test.
        outOfData = true;
        return 0;
    }

    const char* next = nullptr;
    auto c = peekCodePoint(input, &next);
    input = next;
    return c;
}

//==============================================================================
bool PplmlDocument::parseHeader()
{
    skipNextWhiteSpace();

    if (textContinuesWith("<?xml"))
    {
        auto* headerEnd = find(input, processingInstructionEnd);

        // An opening "<?xml" without its end means the text was cut off in the header, and the
        // parse stops.
        if (headerEnd == nullptr)
            return false;

        input = headerEnd + 2;
        skipNextWhiteSpace();
    }

    return true;
}

bool PplmlDocument::parseDTD()
{
    if (!textContinuesWith("<!DOCTYPE"))
        return true;

    // Nine is the length of "<!DOCTYPE"; its own '<' is why the level below starts at 1.
    input += 9;
    auto* dtdStart = input;

    // Declarations inside the brackets open and close levels of their own. For <!DOCTYPE ppl
    // [<!ENTITY a "b">]> the level goes 1, 2, 1, 0, and the loop's last step leaves input just
    // behind the final '>'.
    for (int level = 1; level > 0; ++input)
    {
        if (input >= end)
        {
            lastError = "malformed DTD";
            return false;
        }

        if (*input == '<')
            ++level;
        else if (*input == '>')
            --level;
    }

    if ((size_t) (input - 1 - dtdStart) > MAX_DTD_BYTES)
    {
        lastError = "DTD too large";
        return false;
    }

    // Stored without the outer '>' and left unread until an entity is needed; see loadDTD.
    dtdText = stringBetween(dtdStart, input - 1).trim();
    return true;
}

PplmlDocument::Skip PplmlDocument::skipConstruct(const char* opener, ForwardSearch& closer)
{
    if (!textContinuesWith(opener))
        return Skip::notHere;

    // The search starts behind the opener, so the opener's own characters cannot count as part of
    // the closer. An unterminated construct leaves input on its opener.
    auto* close = find(input + std::strlen(opener), closer);

    if (close == nullptr)
        return Skip::unterminated;

    input = close + std::strlen(closer.pattern);
    return Skip::skipped;
}

void PplmlDocument::skipNextWhiteSpace()
{
    // Goes round again after each comment or instruction, since more white space or another one
    // may follow.
    for (;;)
    {
        while (input < end && isWhiteSpace(*input))
            ++input;

        if (input >= end)
        {
            // Reaching the end is not an error in itself here; the callers decide what it means
            // for what they were reading.
            outOfData = true;
            return;
        }

        auto skipped = skipConstruct("<!--", commentEnd);

        if (skipped == Skip::notHere)
            skipped = skipConstruct("<?", processingInstructionEnd);

        if (skipped == Skip::unterminated)
            outOfData = true;

        if (skipped != Skip::skipped)
            return;
    }
}

//==============================================================================
PplmlElement* PplmlDocument::readNextElement(bool alsoParseSubElements)
{
    skipNextWhiteSpace();

    // Null without an error: no element starts here. readChildElements has already seen a '<'
    // before it calls, so this concerns the root.
    if (outOfData || peek() != '<')
        return nullptr;

    ++input;
    auto* endOfName = findEndOfName(input);

    if (endOfName == input)
    {
        // A gap after the '<' is allowed before the name.
        skipNextWhiteSpace();
        endOfName = findEndOfName(input);

        if (endOfName == input)
        {
            setError("tag name missing");
            return nullptr;
        }
    }

    // Counted before the allocation, so a refused element leaves nothing to free.
    if (!countNode())
        return nullptr;

    auto* node = new PplmlElement(stringBetween(input, endOfName));
    input = endOfName;
    // Points at the link the next attribute goes into, which keeps the attributes in text order
    // without walking the list for each one.
    auto** attributeTail = &node->firstAttribute;

    for (;;)
    {
        skipNextWhiteSpace();
        auto c = peek();

        if (c == '/' && peek(1) == '>')
        {
            input += 2;
            break;
        }

        if (c == '>')
        {
            ++input;

            if (alsoParseSubElements)
            {
                // Each open level costs two stack frames, this method and readChildElements, so
                // the limit also bounds the use of the call stack.
                if (depth >= MAX_DEPTH)
                {
                    setError("elements nested too deeply");
                    break;
                }

                ++depth;
                readChildElements(*node);
                --depth;
            }

            break;
        }

        if (input < end && isNameCharacter(peekCodePoint(input)))
        {
            auto* nameStart = input;
            input = findEndOfName(input);
            auto attributeName = stringBetween(nameStart, input);
            skipNextWhiteSpace();

            if (readNextChar() != '=')
            {
                setError("expected '=' after attribute '" + attributeName + "'");
                return node;
            }

            skipNextWhiteSpace();
            auto quote = peek();

            if ((quote == '"' || quote == '\'') && countNode())
            {
                juce::MemoryOutputStream value;
                // The attribute is linked in even if its value fails, so it belongs to the node
                // and goes when the tree is deleted.
                readQuotedString(value);
                *attributeTail = new PplmlElement::Attribute(attributeName, value.toUTF8());
                attributeTail = &(*attributeTail)->next;

                if (!errorOccurred)
                    continue;
            }
        }
        else if (input >= end)
        {
            // The text ran out inside the start tag: a cut-off file, even when this is the root.
            setError("unmatched tags");
        }
        else if (!outOfData)
        {
            setError("illegal character found in " + node->getTagName() + ": '" +
                     juce::String::charToString(peekCodePoint(input)) + "'");
        }

        break;
    }

    // The node is returned after an error too; the parent appends it, and its own loop then ends
    // on errorOccurred.
    return node;
}

void PplmlDocument::readChildElements(PplmlElement& parent)
{
    // Starts just behind the '>' of the start tag and, on success, ends behind the matching
    // closing tag. The tail pointer appends children in text order at constant cost.
    auto** childTail = &parent.firstChild;
    auto append = [&childTail](PplmlElement* child)
    {
        *childTail = child;
        childTail = &child->nextSibling;
    };

    while (!errorOccurred)
    {
        auto* beforeWhiteSpace = input;
        skipNextWhiteSpace();

        if (outOfData)
        {
            setError("unmatched tags");
            return;
        }

        if (peek() != '<')
        {
            // The skip may also have passed comments; going back is harmless because readTextBlock
            // steps over them itself.
            input = beforeWhiteSpace; // the text keeps its leading white space
            readTextBlock(childTail);
            continue;
        }

        if (peek(1) == '/')
        {
            // Our closing tag; its name is not compared with ours. A file cut off inside it is
            // an incomplete file, not a shorter list.
            auto* close = find(input, tagEnd);

            if (close == nullptr)
            {
                setError("unmatched tags");
                outOfData = true;
                return;
            }

            input = close + 1;
            return;
        }

        if (textContinuesWith("<![CDATA["))
        {
            // Nine is the length of "<![CDATA[", and the three added after the section is that of
            // its end mark.
            input += 9;
            auto* close = find(input, cdataEnd);

            if (close == nullptr)
            {
                setError("unterminated CDATA section");
                outOfData = true;
                return;
            }

            if (!countNode())
                return;

            // The content is taken as it stands, without line-end conversion, and is kept even
            // when it is empty or only white space.
            append(PplmlElement::createTextElement(stringBetween(input, close)));
            input = close + 3;
            continue;
        }

        auto* child = readNextElement(true);

        // With a '<' under the cursor, null means that readNextElement has set an error, for
        // example for "<!", where no name can start.
        if (child == nullptr)
            return;

        append(child);
    }
}

void PplmlDocument::readTextBlock(PplmlElement**& childTail)
{
    // childTail is a reference to the caller's tail pointer, so a block appended here also moves
    // the place where the caller links its next child.
    juce::MemoryOutputStream text(256);
    bool contentShouldBeUsed = !ignoreEmptyTextElements;

    for (;;)
    {
        if (input >= end)
        {
            setError("unmatched tags");
            outOfData = true;
            return;
        }

        auto comment = skipConstruct("<!--", commentEnd);

        // Processing instructions are stepped over here as well: the text block starts where
        // the white-space skip began, so stopping at one would read the same block for ever.
        auto instruction = comment == Skip::notHere ? skipConstruct("<?", processingInstructionEnd) : Skip::notHere;

        if (comment == Skip::unterminated || instruction == Skip::unterminated)
        {
            setError(comment == Skip::unterminated ? "unterminated comment" : "unmatched tags");
            outOfData = true;
            return;
        }

        // The text on both sides of a comment ends up in one element: "ab<!-- x -->cd" becomes
        // "abcd".
        if (comment == Skip::skipped || instruction == Skip::skipped)
            continue;

        if (*input == '<')
            break;

        if (*input == '\r')
        {
            // CR LF and a lone CR both become LF.
            text.writeByte('\n');
            ++input;

            if (input < end && *input == '\n')
                ++input;

            continue;
        }

        auto* runStart = input;

        // Copying whole runs of bytes cannot split a character, as '<' and '\r' are ASCII and do
        // not occur inside a multi-byte sequence.
        while (input < end && *input != '<' && *input != '\r')
        {
            contentShouldBeUsed = contentShouldBeUsed || !isWhiteSpace(*input);
            ++input;
        }

        text.write(runStart, (size_t) (input - runStart));
    }

    // A block of white space alone is dropped when ignoreEmptyTextElements is set, and does not
    // count against the node limit.
    if (contentShouldBeUsed && countNode())
    {
        *childTail = PplmlElement::createTextElement(text.toUTF8());
        childTail = &(*childTail)->nextSibling;
    }
}

//==============================================================================
void PplmlDocument::readQuotedString(juce::MemoryOutputStream& result)
{
    // Expects input on the opening quote and remembers which kind it is; the other kind is
    // ordinary content, as the apostrophe in "it's".
    const char quote = *input++;

    while (!outOfData && !errorOccurred)
    {
        if (input >= end)
        {
            setError("unmatched quotes");
            outOfData = true;
            return;
        }

        if (*input == quote)
        {
            // The cursor ends behind the closing quote, where readNextElement looks for the next
            // attribute or the end of the tag.
            ++input;
            return;
        }

        if (*input == '&')
        {
            readEntity(result);
            continue;
        }

        auto* runStart = input;

        while (input < end && *input != quote && *input != '&')
            ++input;

        result.write(runStart, (size_t) (input - runStart));
    }
}

void PplmlDocument::readEntity(juce::MemoryOutputStream& result)
{
    ++input; // the ampersand

    // The five built-in names come first, in either letter case, so a declaration in the document
    // cannot redefine them, and using them does not load the declarations.
    for (auto& entity : PREDEFINED_ENTITIES)
    {
        auto nameLength = std::strlen(entity.name);

        if (textContinuesWith(entity.name, true) && peek(nameLength) == ';')
        {
            input += nameLength + 1;
            result.writeByte(entity.character);
            return;
        }
    }

    if (peek() == '#')
    {
        ++input;

        if (peek() == 'x' || peek() == 'X')
        {
            ++input;
            // The reader takes input by reference and moves the parser's own cursor past the
            // digits it used.
            appendNumericReference(result, readHexReference(input, end));
        }
        else if (peek() >= '0' && peek() <= '9')
        {
            appendNumericReference(result, readDecimalReference(input, end));
        }
        else
        {
            recordError("illegal escape sequence");
            result.writeByte('&');
        }

        return;
    }

    auto* closingSemicolon = find(input, semicolon);

    if (closingSemicolon == nullptr)
    {
        outOfData = true;
        result.writeByte('&');
        return;
    }

    // The name is whatever stands before the next semicolon; it is looked up as it is, with no
    // check of its characters.
    auto entityName = stringBetween(input, closingSemicolon);
    input = closingSemicolon + 1;
    result << expandExternalEntity(entityName);
}

void PplmlDocument::appendNumericReference(juce::MemoryOutputStream& result, const NumericReference& reference)
{
    // A problem alone does not suppress the character: "&#x41G;" is recorded as illegal and still
    // gives "A". Dropping it takes the separate flag.
    if (reference.problem != nullptr)
        recordError(reference.problem);

    if (reference.dropped)
        return;

    // Nothing that is not a Unicode scalar value gets into a string, NUL included.
    if (!isValidCodePoint(reference.charCode))
    {
        recordError("illegal escape sequence");
        return;
    }

    result << juce::String::charToString((juce::juce_wchar) reference.charCode);
}

//==============================================================================
juce::String PplmlDocument::expandEntity(const juce::String& entity)
{
    // The counterpart of readEntity for references inside a declared value; the name arrives
    // without its ampersand and semicolon.
    for (auto& predefined : PREDEFINED_ENTITIES)
        if (entity.equalsIgnoreCase(predefined.name))
            return juce::String::charToString(predefined.character);

    if (!entity.startsWithChar('#'))
        return expandExternalEntity(entity);

    // The digit readers look for a closing semicolon, so it is put back; without it a correct
    // reference would be reported as cut off. It also keeps the string from being empty when its
    // first character is read.
    auto reference = entity.substring(1).toStdString() + ";";
    const char* p = reference.data();
    const char* e = p + reference.size();
    juce::MemoryOutputStream character;

    if (*p == 'x' || *p == 'X')
    {
        ++p;
        appendNumericReference(character, readHexReference(p, e));
    }
    else if (*p >= '0' && *p <= '9')
    {
        appendNumericReference(character, readDecimalReference(p, e));
    }
    else
    {
        recordError("illegal escape sequence");
        return "&";
    }

    return character.toUTF8();
}

juce::String PplmlDocument::expandExternalEntity(const juce::String& entity)
{
    // The declarations are parsed on the first name that is not built in, so a document without
    // such names does not pay for them.
    if (needToLoadDTD)
    {
        loadDTD();
        needToLoadDTD = false;
    }

    auto found = entityValues.find(entity);

    if (found == entityValues.end())
    {
        recordError("unknown entity");
        // An unknown entity is replaced by its bare name: "&foo;" becomes "foo", and parsing goes
        // on.
        return entity;
    }

    // The list holds the chain of names now being expanded. With a declared as "&b;" and b as
    // "&a;", the second visit to a is found here, before it can recurse without end.
    if (entitiesBeingExpanded.contains(entity))
    {
        setError("recursive entity");
        return {};
    }

    // Bounds the recursion for long chains that do not loop back on themselves.
    if (entitiesBeingExpanded.size() >= MAX_ENTITY_NESTING)
    {
        setError("entity expansion too large");
        return {};
    }

    entitiesBeingExpanded.add(entity);
    auto expanded = expandReferencesIn(found->second);
    // Taken off the chain again, so the same entity may be used side by side, as in "&a;&a;".
    entitiesBeingExpanded.removeString(entity);

    // Nested expansions count at each level. If a gives 10 bytes and b is "&a;&a;", expanding b
    // adds 10, 10 and then 20. The sum runs over the whole parse, so many small expansions reach
    // the limit as surely as one large one.
    numExpandedEntityChars += (size_t) expanded.getNumBytesAsUTF8();

    if (numExpandedEntityChars > MAX_ENTITY_EXPANSION_CHARS)
    {
        setError("entity expansion too large");
        return {};
    }

    return expanded;
}

juce::String PplmlDocument::expandReferencesIn(const juce::String& value)
{
    // Each reference is replaced by its expansion and reading goes on after it, so an expansion
    // is never read a second time.
    auto text = value.toStdString();
    juce::MemoryOutputStream result;
    size_t position = 0;

    while (!errorOccurred)
    {
        auto ampersand = text.find('&', position);

        if (ampersand == std::string::npos)
        {
            result.write(text.data() + position, text.size() - position);
            break;
        }

        result.write(text.data() + position, ampersand - position);
        auto semicolonPosition = text.find(';', ampersand + 1);

        if (semicolonPosition == std::string::npos)
        {
            // The rest of the value, ampersand included, is kept as plain text.
            recordError("entity without terminating semi-colon");
            result.write(text.data() + ampersand, text.size() - ampersand);
            break;
        }

        result << expandEntity(
            juce::String::fromUTF8(text.data() + ampersand + 1, (int) (semicolonPosition - ampersand - 1)));
        position = semicolonPosition + 1;
    }

    // An error inside a nested entity discards the partial result rather than passing it upwards.
    return errorOccurred ? juce::String() : result.toUTF8();
}

juce::String PplmlDocument::getParameterEntity(const juce::String& entity) const
{
    // The map holds the position of the entity's name in tokenisedDTD, with its value in the next
    // token. These positions fit the token list only until loadDTD replaces it, so this method is
    // of use only during that pass.
    auto found = parameterEntityTokens.find(entity);

    if (found == parameterEntityTokens.end())
        return entity;

    // Tokens are split at white space, so the declaration's closing '>' clings to the value, as in
    // "x">, and must go before the quotes can be removed.
    auto value = tokenisedDTD[found->second + 1].trimCharactersAtEnd(">");

    if (value.equalsIgnoreCase("system"))
        return getFileContents(tokenisedDTD[found->second + 2].trimCharactersAtEnd(">"));

    return value.trim().unquoted();
}

juce::String PplmlDocument::getFileContents(const juce::String&) const
{
    // A pad list never makes us open another file: external entities read as empty.
    return {};
}

void PplmlDocument::loadDTD()
{
    if (dtdText.isEmpty())
        return;

    dtdText = dtdText.trimCharactersAtEnd(">");
    tokenisedDTD.addTokens(dtdText, true);
    auto numTokens = tokenisedDTD.size();

    // A declaration ending in SYSTEM and a quoted name points to an external file, whose text
    // getFileContents gives as empty, so no entities come from it.
    if (numTokens >= 2 && tokenisedDTD[numTokens - 2].equalsIgnoreCase("system") &&
        tokenisedDTD[numTokens - 1].isQuotedString())
    {
        // A copy, taken before the token list it comes from is cleared.
        auto externalFile = tokenisedDTD[numTokens - 1];
        tokenisedDTD.clear();
        tokenisedDTD.addTokens(getFileContents(externalFile), true);
    }
    else
    {
        tokenisedDTD.clear();
        auto openBracket = dtdText.indexOfChar('[');

        if (openBracket > 0)
        {
            auto closeBracket = dtdText.lastIndexOfChar(']');

            // Takes the part between the first '[' and the last ']'. From ppl [<!ENTITY a "b">]
            // this leaves three tokens: <!ENTITY, a and "b">; quoted values stay in one piece.
            if (closeBracket > openBracket)
                tokenisedDTD.addTokens(dtdText.substring(openBracket + 1, closeBracket), true);
        }
    }

    // Finds declarations such as <!ENTITY % p "x">, where the name is the third token, and records
    // where the name stands.
    for (int i = 2; i < tokenisedDTD.size(); ++i)
        if (tokenisedDTD[i - 1] == "%" && tokenisedDTD[i - 2].equalsIgnoreCase(ENTITY_KEYWORD))
            parameterEntityTokens.emplace(tokenisedDTD[i], i);

    // Parameter entities are replaced in one pass; their values are not searched again, so a
    // parameter entity that names itself cannot grow the declaration for ever.
    juce::StringArray expandedTokens;

    for (auto& token : tokenisedDTD)
    {
        // Replaces a reference only when it is a token of its own, such as %p;, and splits the
        // value into tokens so that declarations inside it are found below.
        if (token.startsWithChar('%') && token.endsWithChar(';') && token.length() >= 2)
            expandedTokens.addTokens(getParameterEntity(token.substring(1, token.length() - 1)), true);
        else
            expandedTokens.add(token);

        // Checked after every token, so growth is stopped on the way and not measured once it is
        // done.
        if (expandedTokens.size() > MAX_DTD_TOKENS)
        {
            setError("entity expansion too large");
            return;
        }
    }

    tokenisedDTD = expandedTokens;

    // The name follows the keyword and the value follows the name; StringArray gives an empty
    // string for a value beyond the last token. References inside a value stay as they are and are
    // expanded when the entity is used.
    for (int i = 1; i < tokenisedDTD.size(); ++i)
        if (tokenisedDTD[i - 1].equalsIgnoreCase(ENTITY_KEYWORD))
            entityValues.emplace(tokenisedDTD[i], tokenisedDTD[i + 1].trimCharactersAtEnd(">").trim().unquoted());
}

//==============================================================================
std::unique_ptr<PplmlElement> parsePplml(const juce::String& text)
{
    // The parser lives only for this call and the caller owns the tree. Failure shows as null; the
    // error text goes with the parser, so a caller who needs it has to use PplmlDocument directly.
    PplmlDocument document(text);
    return document.getDocumentElement();
}

} // namespace pplml
