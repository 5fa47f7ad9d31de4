#pragma once

#include "worldtime/map_pick.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <optional>

// "Time Zones": the map of the world's hour bands, a fixed-size window created once and only shown and hidden.
// Opened on its own it is a picture that the first click closes; opened for a pick it blocks the program until a
// click turns the region under the pointer into an offset in hours (Bias sign).
class TTimeZonesForm : public QDialog
{
    Q_OBJECT

public:
    explicit TTimeZonesForm(const QWidget& mainForm, QWidget* parent = nullptr);

    // ShowZoneMap: shows the map without blocking.
    void ShowZoneMap();
    // PickOffsetOnMap: shows the map modally; picked gets the offset, or none for nothing picked. When the map is
    // already open on its own it cannot become modal: picked gets none at once.
    void PickOffsetOnMap(std::function<void(std::optional<double>)> picked);

    // The pictures are loaded at the first showing.
    bool PicturesLoaded() const { return m_loaded; }
    // The colour under the pointer when it last moved over a coloured pixel, if any.
    std::optional<std::uint32_t> RememberedColour() const { return m_pick.RememberedColour(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    void Open(bool modal);
    void LoadPictures();

    const QWidget& m_mainForm;
    QPixmap m_map;
    QImage m_colours;
    bool m_loaded = false;
    TMapPick m_pick;
    std::optional<double> m_pickedOffset;
    std::function<void(std::optional<double>)> m_picked;
};
