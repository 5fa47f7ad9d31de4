/*
 * Compares a TClockLabel, alone or inside a TClockSlot, with a plain QLabel in an identical
 * window, pixel by pixel through grabbed window pictures. PaintCounter is installed as an event
 * filter: it counts paint events and joins their rectangles per widget, and it counts layout
 * requests. ClockWindow builds one window of each kind, and its Show sets the text through SetTime
 * on a clock or setText on a plain label, then settles the event queue so repaints finish before a
 * picture is taken. The tests check three things: that the clock is opaque under every theme, how
 * much of it each new text repaints, and when a slot asks for a new layout.
 */
#include "widgets/clock_label.h"

#include "app/ui/themes.h"
#include "support/test_application.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Counts the paint events each watched widget receives.
struct PaintCounter : QObject
{
    // Paint count per watched object; operator[] starts an entry at zero, so a widget that never
    // painted reads 0 in the checks.
    std::map<const QObject*, int> paints;
    // Union of all rectangles painted per object; comparing its width with the label's width tells
    // a partial repaint from a whole one.
    std::map<const QObject*, QRect> painted;
    int layouts = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            painted[watched] |= static_cast<QPaintEvent*>(event)->rect();
        } else if (event->type() == QEvent::LayoutRequest) {
            // One count shared by all watched objects, not kept per object.
            ++layouts;
        }
        // Returning false passes every event on to its widget, so counting never changes what gets
        // painted.
        return false;
    }
};

// A clock in a titled frame above spare room, as the pages hold one: a plain see-through label, a clock label, or
// a clock label in a slot that lets it follow its text's size, each at least 150 pixels wide.
enum class Kind
{
    Plain,
    Clock,
    Slotted
};

struct ClockWindow
{
    // Owns the top window; the frame is its child and the label is reparented under it by the
    // layouts, so all go when the window does.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QGroupBox* frame = new QGroupBox(QStringLiteral(" Time "), window.get());
    QLabel* label = nullptr;

    explicit ClockWindow(Kind kind)
    {
        auto* outer = new QVBoxLayout(window.get());
        outer->addWidget(frame);
        outer->addStretch();
        auto* inner = new QVBoxLayout(frame);
        const QString text = QStringLiteral("12:34:56");
        // Both kinds get the same text, alignment and dark blue colour, so the two windows'
        // pictures can be compared directly.
        label = kind == Kind::Plain ? new QLabel(text) : new TClockLabel(text);
        label->setAlignment(Qt::AlignCenter);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(colours);
        QWidget* placed = label;
        // A slotted clock is placed through its TClockSlot, so the slot takes the minimum width
        // and the layout place instead of the label.
        if (kind == Kind::Slotted) {
            placed = new TClockSlot(static_cast<TClockLabel*>(label));
        }
        placed->setMinimumWidth(150);
        inner->addWidget(placed);
        window->resize(240, 110);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }

    static void Settle()
    {
        // Three rounds, since handling one posted event can post another, and a single round may
        // stop before the second one runs.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // What the window shows: its backing store as the repaints left it, not a fresh rendering.
    QImage Picture() const { return window->screen()->grabWindow(window->winId()).toImage(); }

    void Show(const QString& text)
    {
        // qobject_cast picks SetTime for a TClockLabel and falls back to setText for a plain
        // QLabel; Settle then lets the repaint finish before any Picture.
        if (auto* clock = qobject_cast<TClockLabel*>(label)) {
            clock->SetTime(text);
        } else {
            label->setText(text);
        }
        Settle();
    }
};

// The largest difference of one colour channel between two pictures of one size; 256 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        // 256 is above any channel difference of 0..255, so pictures of different sizes fail both
        // the 0 and the 1 thresholds used below.
        return 256;
    }
    // Converting both pictures to one format makes pixel() compare like with like, whatever format
    // the grab returned.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // Alpha is ignored; only red, green and blue are compared.
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

struct ClockLabelTest : ::testing::Test
{
    // One QApplication serves the whole suite and exists before any widget is made.
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }
};

TEST_F(ClockLabelTest, OpaqueAndDrawnAsASeeThroughLabelUnderEveryThemeAndSize)
{
    // Every theme the options offer, and a frame that is no flat colour beneath the clock.
    std::vector<std::pair<QString, QString>> sheets;
    for (int theme = 0; theme < 4; ++theme) {
        // Themes 0 to 3 by index, each paired with the style sheet of its name.
        sheets.emplace_back(ThemeName(theme), ThemeStyleSheet(ThemeName(theme)));
    }
    sheets.emplace_back(QStringLiteral("GradientFrame"),
        QStringLiteral("QGroupBox { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #fff, stop:1 #48c); }"));
    ClockWindow clock(Kind::Clock);
    ClockWindow plain(Kind::Plain);
    for (const auto& [name, sheet] : sheets) {
        for (const QSize size : { QSize(240, 110), QSize(300, 140) }) {
            SCOPED_TRACE(name.toStdString() + " at " + std::to_string(size.width()));
            for (ClockWindow* window : { &clock, &plain }) {
                // Both windows get the same sheet and size before their pictures are taken.
                window->window->setStyleSheet(sheet);
                window->window->resize(size);
                ClockWindow::Settle();
            }
            // The clock claims opaque painting, so it draws its own background; the picture check
            // below shows that this drawing matches what shows through the plain label.
            EXPECT_TRUE(clock.label->testAttribute(Qt::WA_OpaquePaintEvent));
            // A gradient drawn for a smaller area may round a channel by one; a flat fill is far off.
            EXPECT_LE(LargestDifference(clock.Picture(), plain.Picture()), 1);
        }
    }
}

TEST_F(ClockLabelTest, ANewSecondRepaintsItsChangedDigitsAloneAndShowsWhatALabelWould)
{
    ClockWindow clock(Kind::Clock);
    ClockWindow plain(Kind::Plain);
    PaintCounter counter;
    // Only the clock window, its frame and its label are watched; the plain window's events go
    // uncounted.
    for (QObject* watched : { static_cast<QObject*>(clock.window.get()), static_cast<QObject*>(clock.frame),
             static_cast<QObject*>(clock.label) }) {
        watched->installEventFilter(&counter);
    }
    struct Step
    {
        const char* name;
        QString text;
        int labelPaints;
        bool wholeLabel;
    };
    // SameText expects no paint. A text of the same width repaints part of the label, while a
    // change of width, to the dashed text and back, repaints the label's full width.
    const Step steps[] = {
        { "NewSecond", QStringLiteral("12:34:57"), 1, false },
        { "SameText", QStringLiteral("12:34:57"), 0, false },
        { "NewMinute", QStringLiteral("12:35:00"), 1, false },
        { "OtherWidth", QStringLiteral("- - : - - : - -"), 1, true },
        { "BackFromOtherWidth", QStringLiteral("09:00:00"), 1, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Both maps are cleared at each step, so the counts and rectangles belong to that step
        // only.
        counter.paints.clear();
        counter.painted.clear();
        clock.Show(step.text);
        plain.Show(step.text);
        EXPECT_EQ(counter.paints[clock.label], step.labelPaints);
        // Zero paints expected for the frame and the window: the new text reaches the screen
        // without its parents repainting beneath it.
        EXPECT_EQ(counter.paints[clock.frame], 0);
        EXPECT_EQ(counter.paints[clock.window.get()], 0);
        if (step.labelPaints > 0) {
            EXPECT_EQ(counter.painted[clock.label].width() == clock.label->width(), step.wholeLabel);
        }
        // An exact match: even a partial repaint has to leave the same pixels a plain label shows.
        EXPECT_EQ(LargestDifference(clock.Picture(), plain.Picture()), 0);
    }
}

TEST_F(ClockLabelTest, InASlotANewTextLaysOutOnlyWhenItsSizeChanges)
{
    ClockWindow slotted(Kind::Slotted);
    ClockWindow plain(Kind::Plain);
    PaintCounter counter;
    // Layout requests are counted on the window and the frame only; the label itself is not
    // watched.
    slotted.window->installEventFilter(&counter);
    slotted.frame->installEventFilter(&counter);
    struct Step
    {
        const char* name;
        QString text;
        bool laidOut;
        bool throughSetText = false; // QLabel's own setText, not SetTime
    };
    // laidOut is expected only when the text's size changes (to empty and back, wider, narrower).
    // A new second, or 00:00:01 after 00:00:00, keeps the size and must not ask for a layout.
    const Step steps[] = {
        { "NewSecond", QStringLiteral("12:34:57"), false },
        { "Empty", QString(), true },
        { "BackFromEmpty", QStringLiteral("09:00:00"), true },
        { "Wider", QStringLiteral("09:00:00 and more"), true },
        { "EmptyThroughSetText", QString(), true, true },
        { "BackThroughSetText", QStringLiteral("00:00:00"), true, true },
        { "SameWidthThroughSetText", QStringLiteral("00:00:01"), false, true },
        { "NarrowerThroughSetText", QStringLiteral("0:00"), true, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        counter.layouts = 0;
        if (step.throughSetText) {
            // setText goes around SetTime, so these steps check that the slot also notices size
            // changes made through QLabel's own setter.
            slotted.label->setText(step.text);
            ClockWindow::Settle();
        } else {
            slotted.Show(step.text);
        }
        plain.Show(step.text);
        EXPECT_EQ(counter.layouts > 0, step.laidOut);
        // Same position and size as the plain label in its window: the slot is laid out exactly as
        // a plain label would be.
        EXPECT_EQ(
            slotted.label->mapTo(slotted.window.get(), QPoint()), plain.label->mapTo(plain.window.get(), QPoint()));
        EXPECT_EQ(slotted.label->size(), plain.label->size());
        EXPECT_EQ(LargestDifference(slotted.Picture(), plain.Picture()), 0);
    }
}

} // namespace
