#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The application's style, reading its own pictures without loading the image format plugins. The style behind
// reads a picture file for every tool bar's extension icon and for every group box's frame, and reading a file
// without naming its format loads every image format plugin (GIF, ICO, JPEG and their libraries) to ask which one
// reads it. Here the extension icons are made when first drawn (the button shows only when a tool bar is too
// narrow for its buttons) and the Fusion group box frame is drawn from the same picture read as PNG. Everything
// else is the base style's.
class TDeferredIconStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes the base style over, as QProxyStyle does.
    explicit TDeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;

private:
    void DrawGroupBoxFrame(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;

    bool m_fusion;
    mutable QPixmap m_groupBoxFrame; // read at the first group box drawn
};
