#pragma once

// The document's tree inside src/config: pugixml nodes and the text rules every part of the document follows.
// Nothing outside this folder includes it.

#include <QString>

#include <pugixml.hpp>

#include <cstdint>

namespace XmlTree {

// The characters an XML 1.0 document can hold.
inline bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

inline pugi::xml_node Node(pugi::xml_node_struct* element)
{
    return pugi::xml_node(element);
}

// The element's text as the document holds it: every text and CDATA descendant, in document order.
QString TextOf(pugi::xml_node element);

// Replaces all content of the element with one text node. Characters that XML 1.0 cannot hold (most control
// characters, unpaired surrogates, U+FFFE and U+FFFF) are dropped, so the written document always loads again.
void ReplaceText(pugi::xml_node element, const QString& value);

// The first child element with that name, created empty as the last child when there is none.
pugi::xml_node ChildElement(pugi::xml_node parent, const char* name);

// The content's revisions. Each element of the root (a section, such as Alarm) and the root itself count the
// changes of the content under them: a text that differs from the one held, an element added or removed. The
// counts live in a second top-level element that is never written, made when the document is parsed.

// Makes the counts of a freshly parsed document; documents made in one process never share a revision.
void StartRevisions(pugi::xml_node root);
// Counts a change at node. Changes outside the root, to removed items, are not content and are not counted.
void CountChange(pugi::xml_node node);
// The revision of the section that holds node, of the whole content for the root itself; equal revisions mean
// equal content. 0 outside the root.
std::uint64_t Revision(pugi::xml_node node);
// Moves with every counted change and every StartRevisions, of any document.
std::uint64_t ChangeStamp();

} // namespace XmlTree
