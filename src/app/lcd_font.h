#pragma once

#include <QString>

// Registers the LCD face ("LCD") from a font file for this process while the object lives. A missing or
// unreadable file is ignored: the large time labels then fall back to another font.
class TLcdFont
{
public:
    explicit TLcdFont(const QString& path);
    ~TLcdFont();
    TLcdFont(const TLcdFont&) = delete;
    TLcdFont& operator=(const TLcdFont&) = delete;

    bool IsRegistered() const { return m_id >= 0; }
    static QString FaceName() { return QStringLiteral("LCD"); }

private:
    int m_id = -1;
};
