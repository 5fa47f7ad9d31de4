#pragma once

#include <QWidget>

// A plain container with an optional one-pixel border and fill colour; reports the mouse entering and leaving.
class TDaPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TDaPanel(QWidget* parent = nullptr);

    void SetShowBorder(bool show);
    void SetFillColor(const QColor& color);
    QSize sizeHint() const override { return { 120, 40 }; }

Q_SIGNALS:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_showBorder = false;
    QColor m_fillColor;
};

// The strip across the top of every page: banner, picture, title in bold, subtitle, and a help picture.
class TPageHeader : public TDaPanel
{
    Q_OBJECT

public:
    TPageHeader(const QPixmap& picture, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // The help picture shows only where a click on it opens help.
    void SetHelpVisible(bool visible);

Q_SIGNALS:
    void HelpClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_help = nullptr;
};
