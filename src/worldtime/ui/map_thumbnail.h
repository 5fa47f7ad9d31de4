#pragma once

#include <QLabel>

// The small world map that opens the big one when clicked.
class TMapThumbnail : public QLabel
{
    Q_OBJECT

public:
    TMapThumbnail(const QString& hint, QWidget* parent = nullptr);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
