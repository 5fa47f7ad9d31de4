#include "config/xml_node.h"

#include "config/value_format.h"
#include "config/xml_tree.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

QString WithoutNonXmlCharacters(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            result += c;
            result += value[++i];
        } else if (!c.isSurrogate() && XmlTree::IsXmlCharacter(c.unicode())) {
            result += c;
        }
    }
    return result;
}

bool IsText(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The text of an element holding one piece of text or none, without conversion; nullptr for anything else. The
// parser keeps an element's leading text as the element's own value (one node less per leaf).
const char* LeafText(pugi::xml_node element)
{
    const char* own = element.value();
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return own;
    }
    return *own == 0 && IsText(first) && !first.next_sibling() ? first.value() : nullptr;
}

// Whether the element holds exactly that text and nothing else, as plain text: its own value, or one text child.
bool HoldsPlainText(pugi::xml_node element, const char* text)
{
    const pugi::xml_node first = element.first_child();
    if (!first) {
        return std::strcmp(element.value(), text) == 0;
    }
    return *element.value() == 0 && first.type() == pugi::node_pcdata && !first.next_sibling()
        && std::strcmp(first.value(), text) == 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The plain forms the program writes, read without building a QString: "-?[0-9]{1,9}" for integers (no overflow
// possible) and "-?[0-9]+(.[0-9]+)?" for date-times. Anything else takes the full parser and its errors.
std::optional<int> PlainInteger(const char* text)
{
    if (!text) {
        return std::nullopt;
    }
    const bool negative = *text == '-';
    const char* p = negative ? text + 1 : text;
    int value = 0;
    int digits = 0;
    for (; IsDigit(*p); ++p, ++digits) {
        value = value * 10 + (*p - '0');
    }
    if (*p != 0 || digits == 0 || digits > 9) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> PlainDateTime(const char* text)
{
    if (!text) {
        return std::nullopt;
    }
    const char* p = *text == '-' ? text + 1 : text;
    const char* digits = p;
    while (IsDigit(*p)) {
        ++p;
    }
    if (p == digits) {
        return std::nullopt;
    }
    if (*p == '.') {
        const char* fraction = ++p;
        while (IsDigit(*p)) {
            ++p;
        }
        if (p == fraction) {
            return std::nullopt;
        }
    }
    double value = 0;
    const auto result = std::from_chars(text, p, value);
    if (*p != 0 || result.ec != std::errc {} || result.ptr != p || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Every piece of text inside the element in document order, walked without recursion.
void AppendTextOf(pugi::xml_node element, QByteArray& text)
{
    pugi::xml_node node = element;
    for (;;) {
        if (node.type() == pugi::node_element) {
            text += node.value();
        } else if (IsText(node)) {
            text += node.value();
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) {
            node = node.parent();
        }
        if (node == element) {
            return;
        }
        node = node.next_sibling();
    }
}

} // namespace

namespace XmlTree {

QString TextOf(pugi::xml_node element)
{
    if (const char* leaf = LeafText(element)) {
        return QString::fromUtf8(leaf); // the usual case
    }
    QByteArray text;
    AppendTextOf(element, text);
    return QString::fromUtf8(text);
}

void ReplaceText(pugi::xml_node element, const QString& value)
{
    if (!element) {
        return;
    }
    const QByteArray text = WithoutNonXmlCharacters(value).toUtf8();
    if (HoldsPlainText(element, text.constData())) {
        return; // the same text again changes nothing
    }
    while (element.first_child()) {
        element.remove_child(element.first_child());
    }
    // Goes into the element's own value where the parser put its text there, else into one text child.
    if (!text.isEmpty() || *element.value() != 0) {
        element.text().set(text.constData());
    }
    CountChange(element);
}

pugi::xml_node ChildElement(pugi::xml_node parent, const char* name)
{
    if (!parent) {
        return {};
    }
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) {
            return child;
        }
    }
    pugi::xml_node child = parent.append_child(pugi::node_element);
    child.set_name(name);
    CountChange(child);
    return child;
}

} // namespace XmlTree

TXMLNode::TXMLNode(TElement element)
    : m_element(element)
{ }

bool TXMLNode::BelongsToDocument() const
{
    // A removed element waits outside the root, under a node that is never written, until the document ends.
    pugi::xml_node node = XmlTree::Node(m_element);
    if (!node) {
        return false;
    }
    pugi::xml_node root = node.root().first_child();
    while (root && root.type() != pugi::node_element) {
        root = root.next_sibling();
    }
    for (; node; node = node.parent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

std::uint64_t TXMLNode::SectionRevision() const
{
    return XmlTree::Revision(XmlTree::Node(m_element));
}

std::uint64_t TXMLNode::ChangeStamp()
{
    return XmlTree::ChangeStamp();
}

TXMLNode::TElement TXMLNode::ChildElement(const char* name) const
{
    return XmlTree::ChildElement(XmlTree::Node(m_element), name).internal_object();
}

QString TXMLNode::GetText(const char* name) const
{
    return XmlTree::TextOf(XmlTree::Node(ChildElement(name)));
}

void TXMLNode::SetText(const char* name, const QString& value) const
{
    XmlTree::ReplaceText(XmlTree::Node(ChildElement(name)), value);
}

int TXMLNode::GetInteger(const char* name) const
{
    const pugi::xml_node leaf = XmlTree::Node(ChildElement(name));
    if (const std::optional<int> value = PlainInteger(LeafText(leaf))) {
        return *value;
    }
    return ParseInteger(XmlTree::TextOf(leaf));
}

void TXMLNode::SetInteger(const char* name, int value) const
{
    SetText(name, FormatInteger(value));
}

double TXMLNode::GetDateTime(const char* name) const
{
    const pugi::xml_node leaf = XmlTree::Node(ChildElement(name));
    if (const std::optional<double> value = PlainDateTime(LeafText(leaf))) {
        return *value;
    }
    return ParseDateTime(XmlTree::TextOf(leaf));
}

void TXMLNode::SetDateTime(const char* name, double days) const
{
    SetText(name, FormatDateTime(days));
}
