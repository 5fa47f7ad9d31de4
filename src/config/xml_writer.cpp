#include "config/xml_writer.h"

namespace {

// The character written before p: from the text itself, else from what out held before the text. (While p is
// within the first two characters, out has only taken an escaped one of them, and an escaped one is never ']'.)
char Before(const char* text, const char* p, int back, const QByteArray& out)
{
    if (p - text >= back) {
        return p[-back];
    }
    const qsizetype at = out.size() - (back - (p - text));
    return at >= 0 ? out[at] : '\0';
}

// Text content: '<' and '&' always; '>' only where it would close a "]]" into "]]>", also one that ends the text
// written just before (two texts meet where the loader dropped a comment between them); a carriage return as a
// reference, since a parser would turn a literal one into a line feed.
void AppendText(const char* text, QByteArray& out)
{
    const char* run = text; // the plain characters not yet written
    for (const char* p = text; *p; ++p) {
        const char* escape = nullptr;
        switch (*p) {
        case '<':
            escape = "&lt;";
            break;
        case '&':
            escape = "&amp;";
            break;
        case '>':
            escape = Before(text, p, 1, out) == ']' && Before(text, p, 2, out) == ']' ? "&gt;" : nullptr;
            break;
        case '\r':
            escape = "&#xd;";
            break;
        default:
            break;
        }
        if (escape) {
            out.append(run, p - run);
            out += escape;
            run = p + 1;
        }
    }
    out += run;
}

// Attribute values: also quotes, and the white space that attribute-value normalisation would otherwise change.
void AppendAttributeValue(const char* value, QByteArray& out)
{
    for (const char* p = value; *p; ++p) {
        switch (*p) {
        case '<':
            out += "&lt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            out += "&#xd;";
            break;
        case '\n':
            out += "&#xa;";
            break;
        case '\t':
            out += "&#x9;";
            break;
        default:
            out += *p;
        }
    }
}

void AppendStartTag(pugi::xml_node element, QByteArray& out)
{
    out += '<';
    out += element.name();
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendAttributeValue(attribute.value(), out);
        out += '"';
    }
}

void AppendEndTag(pugi::xml_node element, QByteArray& out)
{
    out += "</";
    out += element.name();
    out += '>';
}

// Writes the node itself; an element with children is left open. True when the walk goes into its children.
bool AppendNode(pugi::xml_node node, QByteArray& out)
{
    switch (node.type()) {
    case pugi::node_element: {
        AppendStartTag(node, out);
        const char* own = node.value(); // the leading text the parser keeps in the element itself
        if (*own == 0 && !node.first_child()) {
            out += "/>";
            return false;
        }
        out += '>';
        AppendText(own, out);
        if (node.first_child()) {
            return true;
        }
        AppendEndTag(node, out);
        return false;
    }
    case pugi::node_pcdata:
        AppendText(node.value(), out);
        return false;
    case pugi::node_cdata:
        out += "<![CDATA[";
        out += node.value();
        out += "]]>";
        return false;
    default:
        return false; // comments, instructions and declarations are not part of the document's data
    }
}

} // namespace

void AppendElementMarkup(pugi::xml_node element, QByteArray& out)
{
    pugi::xml_node node = element;
    for (;;) {
        if (AppendNode(node, out)) {
            node = node.first_child();
            continue;
        }
        for (;;) {
            if (node == element) {
                return;
            }
            if (const pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            AppendEndTag(node, out);
        }
    }
}
