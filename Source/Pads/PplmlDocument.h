#pragma once

#include "Pads/PplmlElement.h"

#include <map>
#include <memory>
#include <string>

namespace pplml
{

struct NumericReference;

/** The reader of the device's pad list markup.

    It reads like juce::XmlDocument, except that entity references are decoded only inside
    attribute values: in text content the ampersand is an ordinary character, so an entity can
    never expand into elements. External entities always read as empty (no file is ever opened).

    The text comes from an SD card, so the reader is bounded: it refuses inputs above
    MAX_INPUT_BYTES, documents nested deeper than MAX_DEPTH or holding more than MAX_NODES
    elements, attributes and texts, document type declarations above MAX_DTD_BYTES, and entity
    definitions that refer to themselves or expand to more than MAX_ENTITY_EXPANSION_CHARS.
    Bytes that are not well-formed UTF-8 are read as U+FFFD.
    Every failure ends in a null result with a text in getLastParseError(); it never throws.
*/
class PplmlDocument
{
public:
    static constexpr size_t MAX_INPUT_BYTES = 2 * 1024 * 1024;
    static constexpr int MAX_DEPTH = 256;
    static constexpr int MAX_NODES = 200000;
    static constexpr size_t MAX_DTD_BYTES = 64 * 1024;
    static constexpr int MAX_DTD_TOKENS = 65536;
    static constexpr int MAX_ENTITY_NESTING = 16;
    static constexpr size_t MAX_ENTITY_EXPANSION_CHARS = 1024 * 1024;

    explicit PplmlDocument(const juce::String& textToParse);

    /** Parses the whole text given to the constructor. */
    std::unique_ptr<PplmlElement> getDocumentElement();

    /** Parses this UTF-8 text; with the flag set only the outer element is read, without children. */
    std::unique_ptr<PplmlElement> parseDocumentElement(juce::CharPointer_UTF8 text, bool onlyReadOuterDocumentElement);

    /** What stopped the last parse, or the last problem it stepped over; empty after a clean parse. */
    const juce::String& getLastParseError() const noexcept { return lastError; }

private:
    // A forward search that remembers where it found nothing, so that hostile text full of
    // unterminated constructs is scanned once rather than once per construct.
    struct ForwardSearch
    {
        const char* pattern;
        const char* knownAbsentFrom = nullptr;
    };

    enum class Skip
    {
        notHere,
        skipped,
        unterminated
    };

    /** Steps over a construct from this opener to the closer's pattern when the text is at one. */
    Skip skipConstruct(const char* opener, ForwardSearch& closer);

    bool parseHeader();
    bool parseDTD();
    void skipNextWhiteSpace();
    PplmlElement* readNextElement(bool alsoParseSubElements);
    void readChildElements(PplmlElement& parent);
    void readTextBlock(PplmlElement**& childTail);
    void readQuotedString(juce::MemoryOutputStream& result);
    void readEntity(juce::MemoryOutputStream& result);
    void appendNumericReference(juce::MemoryOutputStream& result, const NumericReference& reference);
    juce::String expandEntity(const juce::String& entity);
    juce::String expandExternalEntity(const juce::String& entity);
    juce::String expandReferencesIn(const juce::String& value);
    juce::String getParameterEntity(const juce::String& entity) const;
    juce::String getFileContents(const juce::String& filename) const;
    void loadDTD();

    const char* find(const char* from, ForwardSearch& search) const;
    bool textContinuesWith(const char* prefix, bool ignoreCase = false) const noexcept;
    char peek(size_t offset = 0) const noexcept;
    juce::juce_wchar peekCodePoint(const char* at, const char** next = nullptr) const noexcept;
    const char* findEndOfName(const char* from) const noexcept;
    juce::juce_wchar readNextChar() noexcept;
    bool countNode();

    void setError(const juce::String& description);
    void recordError(const juce::String& description);

    juce::String originalText;
    std::string wellFormedText; // a repaired copy, only when the text given is not valid UTF-8
    const char* input = nullptr;
    const char* end = nullptr;
    bool outOfData = false;
    bool errorOccurred = false;
    juce::String lastError;
    juce::String dtdText;
    juce::StringArray tokenisedDTD;
    bool needToLoadDTD = true;
    bool ignoreEmptyTextElements = true;

    int depth = 0;
    int numNodes = 0;
    size_t numExpandedEntityChars = 0;
    juce::StringArray entitiesBeingExpanded;
    std::map<juce::String, juce::String> entityValues;
    std::map<juce::String, int> parameterEntityTokens;

    ForwardSearch commentEnd{"-->"};
    ForwardSearch processingInstructionEnd{"?>"};
    ForwardSearch tagEnd{">"};
    ForwardSearch cdataEnd{"]]>"};
    ForwardSearch semicolon{";"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PplmlDocument)
};

/** Parses a whole pad list text; null when it cannot be parsed. */
std::unique_ptr<PplmlElement> parsePplml(const juce::String& text);

} // namespace pplml
