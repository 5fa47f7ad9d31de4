#pragma once

#include "widgets/artwork.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

// How the frame presents a page: the navigation items that select it and its header strip.
struct TPageInfo
{
    QString name; // object name and page caption, "TimeSync"
    QString navigation; // navigation bar item, "Time Sync"
    QString menu; // View menu item, "Time S&ynchronization"
    QString title; // header title
    QString subtitle; // header subtitle
    Artwork::Picture picture;
    QString helpTopic; // opened by the header's help picture
};

// Periodic work that draws something on a page. It runs only while the page can be seen: its window shown and not
// minimized, the page current, and wanted() true.
struct TPageTask
{
    QString name;
    std::uint32_t interval = 1000; // milliseconds; the first wait
    std::function<void()> run;
    // Milliseconds until it next needs to run, asked after every run; empty: every interval.
    std::function<std::uint32_t()> nextInterval;
    // What beyond the page being on screen the task needs to be worth running; empty: nothing.
    std::function<bool()> wanted;
};

// One of the main window's five pages: a feature's widgets below a header strip that the frame draws. A feature
// derives from it, or a plain one stands for a feature that has not arrived yet.
class TFeaturePage : public QWidget
{
    Q_OBJECT

public:
    explicit TFeaturePage(TPageInfo info, QWidget* parent = nullptr);

    const TPageInfo& Info() const { return m_info; }
    // The display and animation tasks the page wants, in the order they run within a pass. Asked once, when the
    // periodic tasks start.
    virtual std::vector<TPageTask> Tasks() { return {}; }

Q_SIGNALS:
    // Something a task of the page needs (the page itself, a part of it) was shown or hidden.
    void VisibilityChanged();
    // What the page shows changed before its tasks' time: they run at the next pass.
    void TasksWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TPageInfo m_info;
};
