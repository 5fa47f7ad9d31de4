#include "config/xml_node.h"

#include "config/value_format.h"

#include <QDomDocument>

namespace {

bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

QString WithoutNonXmlCharacters(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            result += c;
            result += value[++i];
        } else if (!c.isSurrogate() && IsXmlCharacter(c.unicode())) {
            result += c;
        }
    }
    return result;
}

} // namespace

TXMLNode::TXMLNode(const QDomElement& element)
    : m_element(element)
{ }

bool TXMLNode::BelongsToDocument() const
{
    for (QDomNode node = m_element; !node.isNull(); node = node.parentNode()) {
        if (node.isDocument()) {
            return true;
        }
    }
    return false;
}

QDomElement TXMLNode::ChildElement(const QString& name) const
{
    if (m_element.isNull()) {
        return {};
    }
    QDomElement child = m_element.firstChildElement(name);
    if (child.isNull()) {
        child = m_element.ownerDocument().createElement(name);
        QDomElement parent = m_element;
        parent.appendChild(child);
    }
    return child;
}

QString TXMLNode::GetText(const QString& name) const
{
    return ChildElement(name).text();
}

void TXMLNode::SetText(const QString& name, const QString& value) const
{
    QDomElement child = ChildElement(name);
    ReplaceElementText(child, value);
}

int TXMLNode::GetInteger(const QString& name) const
{
    return ParseInteger(GetText(name));
}

void TXMLNode::SetInteger(const QString& name, int value) const
{
    SetText(name, FormatInteger(value));
}

double TXMLNode::GetDateTime(const QString& name) const
{
    return ParseDateTime(GetText(name));
}

void TXMLNode::SetDateTime(const QString& name, double days) const
{
    SetText(name, FormatDateTime(days));
}

void ReplaceElementText(QDomElement& element, const QString& value)
{
    if (element.isNull()) {
        return;
    }
    while (element.hasChildNodes()) {
        element.removeChild(element.firstChild());
    }
    const QString text = WithoutNonXmlCharacters(value);
    if (!text.isEmpty()) {
        element.appendChild(element.ownerDocument().createTextNode(text));
    }
}
