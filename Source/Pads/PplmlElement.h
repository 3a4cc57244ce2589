#pragma once

#include <juce_core/juce_core.h>

namespace pplml
{

/** One element of the device's pad list markup, with its attributes and child elements.

    It behaves like juce::XmlElement with two differences the device's file depends on: the writer
    escapes only the double quote and the less-than and greater-than signs, and the ampersand in
    attribute values (everything else, the ampersand in text and control characters included, is
    written as itself in UTF-8), and text elements written out are never decoded on reading (see
    PplmlDocument).

    An element owns its children and attributes; deleting it deletes its whole subtree. A text
    element has an empty tag name and one attribute "text" holding the text.
*/
class PplmlElement
{
public:
    /** Writer options; the pad list always uses no header, wrap length 60 and CR LF. */
    struct TextFormat
    {
        juce::String dtd;            // written after the header when not empty
        juce::String customHeader;   // replaces the default header when not empty
        juce::String customEncoding; // the default header's encoding when not empty
        bool addDefaultHeader = true;
        int lineWrapLength = 60;           // attribute wrap limit in bytes
        const char* newLineChars = "\r\n"; // null writes everything on one line
    };

    /** An element with this tag name (taken from the global string pool) and nothing inside. */
    explicit PplmlElement(const juce::String& tagName);
    ~PplmlElement();

    static PplmlElement* createTextElement(const juce::String& text);

    const juce::String& getTagName() const noexcept { return tagName; }
    bool hasTagNameIgnoringCase(juce::StringRef name) const noexcept;

    //==============================================================================
    int getNumAttributes() const noexcept;
    const juce::Identifier& getAttributeName(int index) const noexcept;
    const juce::String& getAttributeValue(int index) const noexcept;
    bool hasAttribute(const juce::Identifier& name) const noexcept;
    juce::String getStringAttribute(const juce::Identifier& name, const juce::String& defaultValue = {}) const;

    /** Replaces the value of the attribute of exactly this name, or appends a new attribute. */
    void setAttribute(const juce::Identifier& name, const juce::String& value);

    //==============================================================================
    PplmlElement* getFirstChildElement() const noexcept { return firstChild; }
    PplmlElement* getNextElement() const noexcept { return nextSibling; }
    int getNumChildElements() const noexcept;
    PplmlElement* getChildElement(int index) const noexcept;
    int indexOf(const PplmlElement* child) const noexcept;

    /** The first child whose tag name equals this name ignoring case, or null. */
    PplmlElement* getChildByNameIgnoreCase(juce::StringRef name) const noexcept;

    /** Takes ownership of the child and appends it; null does nothing. */
    void addChildElement(PplmlElement* newChild) noexcept;

    /** Takes ownership of the child and inserts it at this index (at the end when out of range). */
    void insertChildElement(PplmlElement* newChild, int index) noexcept;

    /** Appends a new element of this name and answers it; this element owns it. */
    PplmlElement* createNewChildElement(const juce::String& childTagName);

    /** Appends a new text element as the last child. */
    void addTextElement(const juce::String& text);

    /** Puts the new child in the place of the current one, which is deleted; false (and the new
        child deleted) when the current one is not a child of this element, false for a null child.
    */
    bool replaceChildElement(PplmlElement* currentChild, PplmlElement* newChild) noexcept;

    /** Unlinks the child (nothing for null) and deletes its subtree when asked to. */
    void removeChildElement(PplmlElement* child, bool shouldDeleteTheChild) noexcept;

    /** Removes and deletes every text child. */
    void deleteAllTextElements() noexcept;

    /** Inserts deep copies of the other element's children before this one's, and copies of its
        attributes before this one's, both in the other element's order.
    */
    void copyChildrenAndAttributesFrom(const PplmlElement& other);

    //==============================================================================
    bool isTextElement() const noexcept;

    /** A text element's text (its "text" attribute, empty when absent). */
    const juce::String& getText() const noexcept;

    /** A text element's text; an element with one child that child's sub-text; otherwise the
        sub-texts of all children joined in order.
    */
    juce::String getAllSubText() const;

    //==============================================================================
    /** Writes the document: header, DTD, then this element as the root. */
    void writeTo(juce::OutputStream& output, const TextFormat& format) const;

    /** Writes this element and its subtree; indentation -1 writes everything on one line. */
    void writeElementAsText(juce::OutputStream& output, int indentationLevel, int lineWrapLength,
                            const char* newLineChars) const;

private:
    struct Attribute
    {
        Attribute(const juce::Identifier& attributeName, const juce::String& attributeValue)
            : name(attributeName), value(attributeValue)
        {
        }

        juce::Identifier name;
        juce::String value;
        Attribute* next = nullptr;
    };

    friend class PplmlDocument;

    PplmlElement* getLastChild() const noexcept;
    Attribute* getAttribute(int index) const noexcept;
    void deleteAllChildren() noexcept;
    void deleteAllAttributes() noexcept;

    PplmlElement* nextSibling = nullptr;
    PplmlElement* firstChild = nullptr;
    Attribute* firstAttribute = nullptr;
    juce::String tagName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PplmlElement)
};

/** The writer's escaping. */
namespace PplmlOutputFunctions
{
/** Writes the text with only '"', '<' and '>' escaped, and in an attribute value '&' as well, since
    the reader decodes references there and nowhere else; answers the number of bytes written.
*/
size_t escapeIllegalXmlChars(juce::OutputStream& output, const juce::String& text, bool isAttributeValue);
} // namespace PplmlOutputFunctions

} // namespace pplml
