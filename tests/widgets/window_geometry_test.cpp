/*
 * Table tests of pure window placement helpers. SnapEdge and SnapRect dock a window to the edges
 * of a work area and keep the overshoot in an offset, so that a continuing drag can break free.
 * The cases show that a distance under 30 snaps. FitToWorkArea, CutToWorkArea,
 * CenterOnMainFormPosition and ChooseWorkArea place or size a window within an area. Primary and
 * LeftOfIt are two work areas, the second at negative x, so any helper that takes the origin as 0
 * would fail.
 */
#include "widgets/window_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

// These PrintTo overloads let gtest print a QRect or QPoint in failure messages instead of raw
// bytes.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << "(" << p.x() << "," << p.y() << ")";
}

namespace {

const QRect Primary(0, 0, 1920, 1050); // a panel of 30 px at the bottom
const QRect LeftOfIt(-1920, 0, 1920, 1080);

struct SnapEdgeCase
{
    const char* name;
    int target, position, offset;
    int wantPosition, wantOffset;
};

TEST(SnapEdge, Table)
{
    // Fields are the target, position and offset, then the expected position and offset. A snap
    // moves the position to the target and adds the distance to the offset: 20 away gives 0 and
    // 20. An incoming offset of 31 is past the threshold, so 5 + 31 gives 36 and the offset resets
    // to 0, while an offset of 30 still holds and grows to 35.
    const SnapEdgeCase cases[] = {
        { "20 away snaps and remembers the overshoot", 0, 20, 0, 0, 20 },
        { "29 away still snaps", 0, 29, 0, 0, 29 },
        { "30 away stays", 0, 30, 0, 30, 0 },
        { "past the edge snaps too", 0, -12, 0, 0, -12 },
        { "on the target changes nothing", 0, 0, 7, 0, 7 },
        { "a drag far past the snapped place breaks free", 0, 5, 31, 36, 0 },
        { "an offset of exactly the threshold still holds", 0, 5, 30, 0, 35 },
        { "a target at x -1920", -1920, -1900, 0, -1920, 20 },
    };
    for (const SnapEdgeCase& c : cases) {
        int position = c.position;
        int offset = c.offset;
        // position and offset are passed in and out, so they are copied first and each case starts
        // from its own values.
        SnapEdge(c.target, position, offset, DefaultSnapThreshold);
        EXPECT_EQ(position, c.wantPosition) << c.name;
        EXPECT_EQ(offset, c.wantOffset) << c.name;
    }
}

TEST(SnapRect, DocksToTheNearEdgesAndKeepsTheSize)
{
    struct Case
    {
        const char* name;
        QRect area;
        QRect window;
        QRect want;
    };
    // Right and bottom targets are where the far edge meets the area's: 1920 - 615 = 1305 and 1050
    // - 421 = 629, 15 and 9 px from the window's 1290 and 620. A window 1060 high would have its
    // bottom target at -10, above the area, so only its top snaps, even from 25.
    const Case cases[] = {
        { "left 20 docks at 0", Primary, { 20, 300, 615, 421 }, { 0, 300, 615, 421 } },
        { "left 40 stays", Primary, { 40, 300, 615, 421 }, { 40, 300, 615, 421 } },
        { "near the right and bottom edges", Primary, { 1290, 620, 615, 421 }, { 1305, 629, 615, 421 } },
        { "near the top of a monitor at x -1920", LeftOfIt, { -1900, 10, 615, 421 }, { -1920, 0, 615, 421 } },
        { "10 px too tall keeps its top", Primary, { 200, 5, 615, 1060 }, { 200, 0, 615, 1060 } },
        { "too tall and low: no bottom target above the area", Primary, { 200, 25, 615, 1060 }, { 200, 0, 615, 1060 } },
        { "too wide: no right target left of the area", Primary, { 35, 300, 1940, 400 }, { 35, 300, 1940, 400 } },
    };
    for (const Case& c : cases) {
        // A fresh TSnapOffsets for each case, so no overshoot carries over from one case to the
        // next.
        TSnapOffsets offsets;
        EXPECT_EQ(SnapRect(c.window, c.area, offsets), c.want) << c.name;
    }
}

TEST(SnapRect, ARunWithOffsetsHoldsThenBreaksFree)
{
    // A drag moving right from the left edge, 10 px at a time: held at 0 until the overshoot passes 30.
    // Each proposal is the shown place moved by the pointer's step; once free, the window is where the pointer is.
    TSnapOffsets offsets;
    // A proposal at 5 snaps to 0 with offset 5. Proposals of 10 then raise it to 15, 25 and 35,
    // and each one holds because its incoming offset is at most 30. On the fifth, the incoming 35
    // is past the threshold, so the window goes to 10 + 35 = 45 and the offset returns to 0.
    int left = 5;
    std::vector<int> placed;
    for (int step = 0; step < 5; ++step) {
        const QRect snapped = SnapRect({ left, 300, 615, 421 }, Primary, offsets);
        placed.push_back(snapped.left());
        left = snapped.left() + 10;
    }
    EXPECT_EQ(placed, (std::vector<int> { 0, 0, 0, 0, 45 }));
    EXPECT_EQ(offsets.x, 0);
}

TEST(FitToWorkArea, Table)
{
    struct Case
    {
        const char* name;
        QRect window;
        QRect area;
        QRect want;
    };
    // A window past the edges moves to 1920 - 615 = 1305 and 1050 - 421 = 629. One larger than the
    // area is aligned to the area's left and top, not centred.
    const Case cases[] = {
        { "inside stays", { 100, 100, 615, 421 }, Primary, { 100, 100, 615, 421 } },
        { "past the right and bottom edges", { 1500, 900, 615, 421 }, Primary, { 1305, 629, 615, 421 } },
        { "negative coordinates", { -50, -20, 615, 421 }, Primary, { 0, 0, 615, 421 } },
        { "larger than the area ends at its left and top", { 100, 100, 2000, 1200 }, Primary, { 0, 0, 2000, 1200 } },
        { "on a monitor at x -1920", { -2000, 100, 615, 421 }, LeftOfIt, { -1920, 100, 615, 421 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitToWorkArea(c.window, c.area), c.want) << c.name;
    }
}

TEST(CutToWorkArea, NeverBelowTheMinimum)
{
    // Each side is capped at the area and then raised to the minimum: 2500 x 1400 becomes 1920 x
    // 1050, but on a 500 x 300 area the minimum 585 x 410 wins.
    EXPECT_EQ(CutToWorkArea({ 2500, 1400 }, Primary, { 585, 410 }), QSize(1920, 1050));
    EXPECT_EQ(CutToWorkArea({ 615, 421 }, Primary, { 585, 410 }), QSize(615, 421));
    EXPECT_EQ(CutToWorkArea({ 900, 900 }, QRect(0, 0, 500, 300), { 585, 410 }), QSize(585, 410));
}

TEST(CenterOnMainFormPosition, Table)
{
    struct Case
    {
        const char* name;
        QRect main;
        QSize window;
        QRect area;
        QPoint want;
    };
    // The centre is the main rectangle's corner plus half the size difference, in integer
    // division: 100 + (615 - 301) / 2 = 257 and 100 + (421 - 201) / 2 = 210. With 200 - 301 =
    // -101, the half is -50, not -51, which gives 50. At 1807 the window is pulled back to 1920 -
    // 400 = 1520.
    const Case cases[] = {
        { "centred", { 100, 100, 615, 421 }, { 301, 201 }, Primary, { 257, 210 } },
        { "odd negative difference rounds toward zero", { 100, 100, 200, 100 }, { 301, 201 }, Primary, { 50, 50 } },
        { "pulled back inside the right and bottom edges", { 1700, 900, 615, 421 }, { 400, 300 }, Primary,
            { 1520, 750 } },
        { "on a monitor at x -1920 it stays there", { -1900, 50, 615, 421 }, { 400, 300 }, LeftOfIt, { -1793, 110 } },
        { "left of the area's left edge comes to it", { -1950, -40, 100, 100 }, { 400, 300 }, LeftOfIt, { -1920, 0 } },
        { "larger than the area ends at its left and top", { 0, 0, 615, 421 }, { 2000, 1200 }, Primary, { 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CenterOnMainFormPosition(c.main, c.window, c.area), c.want) << c.name;
    }
}

TEST(ChooseWorkArea, Table)
{
    // Three areas: Primary, LeftOfIt at negative x, and a 1280 x 1024 area to the right of
    // Primary.
    const std::vector<QRect> areas = { Primary, LeftOfIt, QRect(1920, 0, 1280, 1024) };
    struct Case
    {
        const char* name;
        QRect window;
        int primary;
        QRect want;
    };
    // A window spanning 1700..2315 overlaps Primary by 220 px and the third area by 395, so the
    // third wins. A window off every area gets the area at the primary index.
    const Case cases[] = {
        { "wholly on the second", { -1000, 100, 615, 421 }, 0, LeftOfIt },
        { "largest overlap wins", { 1700, 100, 615, 421 }, 0, areas[2] },
        { "on no screen: the primary", { 5000, 5000, 615, 421 }, 0, Primary },
        { "on no screen with another primary", { 5000, 5000, 615, 421 }, 2, areas[2] },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseWorkArea(c.window, areas, c.primary), c.want) << c.name;
    }
    // With no areas at all the result is expected to be empty, whatever the primary index.
    EXPECT_TRUE(ChooseWorkArea({ 0, 0, 10, 10 }, {}, 0).isEmpty());
}

} // namespace
