/*
 * Holds a markup tree in memory and writes it back out as text. Each element owns two singly
 * linked lists of raw pointers, its attributes and its children, and destroying an element
 * destroys both. Text is stored as a child with an empty tag name whose sole attribute holds the
 * characters, so the child functions treat text and tagged elements alike. Writing starts in
 * writeTo, which emits the header and document type text, then hands over to writeElementAsText,
 * which recurses through the children and passes text and attribute values through the escaping
 * function. Most list edits walk a pointer to the link itself, so the first node needs no special
 * case.
 */
#include "Pads/PplmlElement.h"

namespace pplml
{

namespace
{
const juce::Identifier TEXT_ATTRIBUTE{"text"};

// A count of zero or less writes nothing.
void writeSpaces(juce::OutputStream& output, int count)
{
    for (int i = 0; i < count; ++i)
        output.writeByte(' ');
}

// Deep copy of one element; the caller owns the result.
PplmlElement* createCopyOf(const PplmlElement& source)
{
    // The copy starts detached, and copyChildrenAndAttributesFrom calls back here for each child,
    // so the recursion goes as deep as the source tree.
    auto* copy = new PplmlElement(source.getTagName());
    copy->copyChildrenAndAttributesFrom(source);
    return copy;
}
} // namespace

//==============================================================================
size_t PplmlOutputFunctions::escapeIllegalXmlChars(juce::OutputStream& output, const juce::String& text,
                                                   bool isAttributeValue)
{
    // The escaped characters are ASCII and never occur inside a multi-byte UTF-8 sequence, so
    // working on bytes gives exactly the code-point rule: everything else goes out as it is.
    size_t written = 0;

    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        switch (*p)
        {
            case '&':
                // The reader decodes references in attribute values only; text keeps its ampersands.
                if (isAttributeValue)
                {
                    output.write("&amp;", 5);
                    written += 5;
                }
                else
                {
                    output.writeByte('&');
                    written += 1;
                }
                break;
            case '"':
                output.write("&quot;", 6);
                written += 6;
                break;
            case '<':
                output.write("&lt;", 4);
                written += 4;
                break;
            case '>':
                output.write("&gt;", 4);
                written += 4;
                break;
            default:
                output.writeByte(*p);
                written += 1;
                break;
        }
    }

    // The count is in bytes after escaping, which the attribute wrapping adds to its line length.
    // "A&B" gives 7 as an attribute value (A&amp;B) and 3 as text.
    return written;
}

//==============================================================================
PplmlElement::PplmlElement(const juce::String& name) : tagName(juce::StringPool::getGlobalPool().getPooledString(name))
{
}

PplmlElement::~PplmlElement()
{
    deleteAllChildren();
    deleteAllAttributes();
}

// The empty tag name together with this single attribute is what isTextElement checks for. The
// caller owns the result until it is added to a parent.
PplmlElement* PplmlElement::createTextElement(const juce::String& text)
{
    auto* element = new PplmlElement(juce::String());
    element->setAttribute(TEXT_ATTRIBUTE, text);
    return element;
}

bool PplmlElement::hasTagNameIgnoringCase(juce::StringRef name) const noexcept
{
    return tagName.equalsIgnoreCase(name);
}

//==============================================================================
PplmlElement::Attribute* PplmlElement::getAttribute(int index) const noexcept
{
    auto* attribute = firstAttribute;

    for (; attribute != nullptr && index > 0; --index)
        attribute = attribute->next;

    // The index has counted down to 0 only if it started in range or the list ran out, where the
    // pointer is null anyway. A negative index skips the loop and gives null here.
    return index == 0 ? attribute : nullptr;
}

int PplmlElement::getNumAttributes() const noexcept
{
    int count = 0;

    for (auto* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next)
        ++count;

    return count;
}

const juce::Identifier& PplmlElement::getAttributeName(int index) const noexcept
{
    // The function returns a reference, so the fallback for an index out of range has to outlive
    // the call.
    static const juce::Identifier none;

    if (auto* attribute = getAttribute(index))
        return attribute->name;

    return none;
}

// The reference points into the attribute itself, so it must not be kept once that attribute is
// changed or deleted. An index out of range gives a shared empty string.
const juce::String& PplmlElement::getAttributeValue(int index) const noexcept
{
    static const juce::String none;

    if (auto* attribute = getAttribute(index))
        return attribute->value;

    return none;
}

bool PplmlElement::hasAttribute(const juce::Identifier& name) const noexcept
{
    for (auto* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next)
        if (attribute->name == name)
            return true;

    return false;
}

// The default stands in for a missing attribute only; one that is present with an empty value
// returns the empty string.
juce::String PplmlElement::getStringAttribute(const juce::Identifier& name, const juce::String& defaultValue) const
{
    for (auto* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next)
        if (attribute->name == name)
            return attribute->value;

    return defaultValue;
}

// An existing name gets the new value in place and keeps its position; a new name goes to the end.
// Attributes set through here therefore keep their order when written, without repeating a name.
void PplmlElement::setAttribute(const juce::Identifier& name, const juce::String& value)
{
    auto** link = &firstAttribute;

    for (; *link != nullptr; link = &(*link)->next)
    {
        if ((*link)->name == name)
        {
            (*link)->value = value;
            return;
        }
    }

    *link = new Attribute(name, value);
}

void PplmlElement::deleteAllAttributes() noexcept
{
    // Iterative, so that an element with a huge number of attributes cannot exhaust the stack.
    while (auto* attribute = firstAttribute)
    {
        // The head moves on before the delete, because the next link is gone once the node is
        // freed.
        firstAttribute = attribute->next;
        delete attribute;
    }
}

//==============================================================================
int PplmlElement::getNumChildElements() const noexcept
{
    int count = 0;

    for (auto* child = firstChild; child != nullptr; child = child->nextSibling)
        ++count;

    return count;
}

PplmlElement* PplmlElement::getChildElement(int index) const noexcept
{
    if (index < 0)
        return nullptr;

    auto* child = firstChild;

    for (; child != nullptr && index > 0; --index)
        child = child->nextSibling;

    return child;
}

// Compares pointers, not contents. Text elements count towards the index, and a null or foreign
// pointer gives -1.
int PplmlElement::indexOf(const PplmlElement* childToFind) const noexcept
{
    int index = 0;

    for (auto* child = firstChild; child != nullptr; child = child->nextSibling, ++index)
        if (child == childToFind)
            return index;

    return -1;
}

// Looks at direct children only and returns the first match in list order.
PplmlElement* PplmlElement::getChildByNameIgnoreCase(juce::StringRef name) const noexcept
{
    for (auto* child = firstChild; child != nullptr; child = child->nextSibling)
        if (child->hasTagNameIgnoringCase(name))
            return child;

    return nullptr;
}

PplmlElement* PplmlElement::getLastChild() const noexcept
{
    auto* child = firstChild;

    while (child != nullptr && child->nextSibling != nullptr)
        child = child->nextSibling;

    return child;
}

// Takes ownership. The new child must be detached, since its nextSibling is left as it is and
// anything it still points to would come along. Finding the end walks the whole list, so each
// append costs time in proportion to the children already there.
void PplmlElement::addChildElement(PplmlElement* newChild) noexcept
{
    if (newChild == nullptr)
        return;

    if (auto* last = getLastChild())
        last->nextSibling = newChild;
    else
        firstChild = newChild;
}

void PplmlElement::insertChildElement(PplmlElement* newChild, int index) noexcept
{
    if (newChild == nullptr)
        return;

    // The link stops at the slot to fill. With children A and B, index 1 gives A, new, B; an index
    // past the end, or -1, never meets 0 before the list ends and so appends.
    auto** link = &firstChild;

    for (; *link != nullptr && index != 0; --index)
        link = &(*link)->nextSibling;

    newChild->nextSibling = *link;
    *link = newChild;
}

PplmlElement* PplmlElement::createNewChildElement(const juce::String& childTagName)
{
    auto* child = new PplmlElement(childTagName);
    addChildElement(child);
    return child;
}

void PplmlElement::addTextElement(const juce::String& text)
{
    addChildElement(createTextElement(text));
}

// Takes ownership of a non-null newChild whatever the result: it goes into the old child's place,
// or is deleted when currentChild is not in the list. The caller must not use it after a false
// result.
bool PplmlElement::replaceChildElement(PplmlElement* currentChild, PplmlElement* newChild) noexcept
{
    if (newChild == nullptr)
        return false;

    for (auto** link = &firstChild; *link != nullptr; link = &(*link)->nextSibling)
    {
        if (*link == currentChild)
        {
            // Replacing a child with itself must leave it alone, or the element just linked in
            // would be deleted.
            if (newChild != currentChild)
            {
                newChild->nextSibling = currentChild->nextSibling;
                *link = newChild;
                currentChild->nextSibling = nullptr;
                delete currentChild;
            }

            return true;
        }
    }

    delete newChild;
    return false;
}

// Without the delete flag, ownership passes to the caller. A pointer that is not a direct child is
// left untouched, and is not deleted even with the flag set.
void PplmlElement::removeChildElement(PplmlElement* child, bool shouldDeleteTheChild) noexcept
{
    if (child == nullptr)
        return;

    for (auto** link = &firstChild; *link != nullptr; link = &(*link)->nextSibling)
    {
        if (*link == child)
        {
            *link = child->nextSibling;
            // A child handed back must not keep its old link, because addChildElement would then
            // pull the former siblings into the next parent.
            child->nextSibling = nullptr;

            if (shouldDeleteTheChild)
                delete child;

            return;
        }
    }
}

void PplmlElement::deleteAllTextElements() noexcept
{
    // The link advances only past children that stay. After a removal it already refers to the
    // following child, so adjacent text elements are all caught. Text deeper in the tree is not
    // touched.
    for (auto** link = &firstChild; *link != nullptr;)
    {
        auto* child = *link;

        if (child->isTextElement())
        {
            *link = child->nextSibling;
            child->nextSibling = nullptr;
            delete child;
        }
        else
        {
            link = &child->nextSibling;
        }
    }
}

void PplmlElement::deleteAllChildren() noexcept
{
    // Siblings go one by one; only the depth of the tree recurses.
    while (auto* child = firstChild)
    {
        firstChild = child->nextSibling;
        child->nextSibling = nullptr;
        delete child;
    }
}

void PplmlElement::copyChildrenAndAttributesFrom(const PplmlElement& other)
{
    // Copies go in front of what is already here, in their original order: copying A, B into an
    // element holding X gives A, B, X. Existing content is kept, not replaced.
    auto** childLink = &firstChild;

    for (auto* child = other.firstChild; child != nullptr; child = child->nextSibling)
    {
        auto* copy = createCopyOf(*child);
        copy->nextSibling = *childLink;
        *childLink = copy;
        childLink = &copy->nextSibling;
    }

    // Attributes are placed in front the same way, without comparing names. If a name is already
    // present, the copied one comes first and is the one lookups by name find.
    auto** attributeLink = &firstAttribute;

    for (auto* attribute = other.firstAttribute; attribute != nullptr; attribute = attribute->next)
    {
        auto* copy = new Attribute(attribute->name, attribute->value);
        copy->next = *attributeLink;
        *attributeLink = copy;
        attributeLink = &copy->next;
    }
}

//==============================================================================
bool PplmlElement::isTextElement() const noexcept
{
    // A second attribute on a text element makes this false, and it would then be written as a tag
    // with an empty name.
    return tagName.isEmpty() && firstAttribute != nullptr && firstAttribute->next == nullptr &&
           firstAttribute->name == TEXT_ATTRIBUTE;
}

// Works by attribute name alone, so a tagged element with such an attribute returns its value too.
const juce::String& PplmlElement::getText() const noexcept
{
    static const juce::String none;

    for (auto* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next)
        if (attribute->name == TEXT_ATTRIBUTE)
            return attribute->value;

    return none;
}

juce::String PplmlElement::getAllSubText() const
{
    if (isTextElement())
        return getText();

    // A lone child's text is returned directly, which saves a stream at each level of a simple
    // chain.
    if (firstChild != nullptr && firstChild->nextSibling == nullptr)
        return firstChild->getAllSubText();

    juce::MemoryOutputStream text;

    for (auto* child = firstChild; child != nullptr; child = child->nextSibling)
        text << child->getAllSubText();

    return text.toUTF8();
}

//==============================================================================
void PplmlElement::writeTo(juce::OutputStream& output, const TextFormat& format) const
{
    auto writeLineEnds = [&output, &format](int count)
    {
        // In one-line output any number of line ends becomes a single space.
        if (format.newLineChars == nullptr)
            output.writeByte(' ');
        else
            for (int i = 0; i < count; ++i)
                output << format.newLineChars;
    };

    // A custom header takes precedence over the default one and is written exactly as given,
    // without escaping.
    if (format.customHeader.isNotEmpty())
    {
        output << format.customHeader;
        writeLineEnds(2);
    }
    else if (format.addDefaultHeader)
    {
        output << "<?xml version=\"1.0\" encoding=\""
               << (format.customEncoding.isNotEmpty() ? format.customEncoding : juce::String("UTF-8")) << "\"?>";
        writeLineEnds(2);
    }

    if (format.dtd.isNotEmpty())
    {
        output << format.dtd;
        writeLineEnds(1);
    }

    // An indentation of -1 tells the element writer to add no indentation or line breaks.
    writeElementAsText(output, format.newLineChars == nullptr ? -1 : 0, format.lineWrapLength, format.newLineChars);

    if (format.newLineChars != nullptr)
        output << format.newLineChars;
}

void PplmlElement::writeElementAsText(juce::OutputStream& output, int indentationLevel, int lineWrapLength,
                                      const char* newLineChars) const
{
    const bool multiLine = indentationLevel >= 0 && newLineChars != nullptr;

    if (indentationLevel >= 0)
        writeSpaces(output, indentationLevel);

    // Reached only when the element being written first is itself text; text children are written
    // by the loop below without recursing.
    if (isTextElement())
    {
        PplmlOutputFunctions::escapeIllegalXmlChars(output, getText(), false);
        return;
    }

    output.writeByte('<');
    output << tagName;

    // Lines wrapped attributes up under the first. At indentation 2, tag "pad" gives 2 + 3 + 1 = 6
    // spaces, and the space before each name puts it in column 7, as on the first line.
    const int attributeIndentation = indentationLevel + tagName.length() + 1;
    size_t lineLength = 0;

    for (auto* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next)
    {
        // The limit is tested before an attribute, so a line may run over by its last one. A
        // length of 0 never wraps, which keeps the first attribute beside the tag; a wrap length
        // of 0 or less puts each later attribute on its own line.
        if (multiLine && lineLength > (size_t) juce::jmax(0, lineWrapLength))
        {
            output << newLineChars;
            writeSpaces(output, attributeIndentation);
            lineLength = 0;
        }

        auto name = attribute->name.toString();
        output.writeByte(' ');
        output << name;
        output.write("=\"", 2);
        // The 4 stands for the space, the equals sign and two quotes. name="A&B" adds 4 + 4 + 7 =
        // 15; the tag and the indentation are not counted.
        lineLength += 4 + (size_t) name.getNumBytesAsUTF8() +
                      PplmlOutputFunctions::escapeIllegalXmlChars(output, attribute->value, true);
        output.writeByte('"');
    }

    if (firstChild == nullptr)
    {
        output.write("/>", 2);
        return;
    }

    output.writeByte('>');
    bool lastWasText = false;

    for (auto* child = firstChild; child != nullptr; child = child->nextSibling)
    {
        if (child->isTextElement())
        {
            PplmlOutputFunctions::escapeIllegalXmlChars(output, child->getText(), false);
            lastWasText = true;
            continue;
        }

        // A line end after text would become part of that text when read back, so an element
        // following text continues on the same line with no indentation.
        if (multiLine && !lastWasText)
            output << newLineChars;

        // One-line output stays one line even after text, so no line end can go missing.
        const int childIndentation = !multiLine ? -1 : (lastWasText ? 0 : indentationLevel + 2);
        child->writeElementAsText(output, childIndentation, lineWrapLength, newLineChars);
        lastWasText = false;
    }

    // The closing tag goes on its own line under the opening one, unless text came last, where the
    // added white space would join the text.
    if (multiLine && !lastWasText)
    {
        output << newLineChars;
        writeSpaces(output, indentationLevel);
    }

    output.write("</", 2);
    output << tagName;
    output.writeByte('>');
}

} // namespace pplml
