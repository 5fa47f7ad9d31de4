#pragma once

#include "widgets/artwork.h"

#include <QDialog>

class QVBoxLayout;

// A dialog of the work timers: a header strip above its content, placed over the middle of the main window
// whenever it shows.
class TWorkDialog : public QDialog
{
    Q_OBJECT

public:
    TWorkDialog(const QString& caption, const QString& title, const QString& subtitle, QWidget* parent);

protected:
    // Where the dialog's own controls go, below the header.
    QVBoxLayout* Content() const { return m_content; }
    // The OK (default, accepting) and Cancel (rejecting) buttons, right-aligned below the content.
    void AddOkCancelButtons();
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* m_content = nullptr;
};
