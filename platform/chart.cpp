/*
 * Supplies the starting colour, line width and dotting of a series from its number alone;
 * ChartModel's constructor applies these to every series from 1 to 38.
 */
#include "platform/chart.h"

namespace kts::platform {

int DefaultSeriesColor(int series) {
    switch (series) {
    case 1:
        return 0x0000FF; // red
    case 2:
        return 0xFF0000; // blue
    case 3:
        return 0x00FF00; // lime
    case 4:
        return 4210816;
    case 5:
        return 8421631;
    case 6:
        return 16744576;
    case 7:
        return 16777088;
    case 8:
        return 16512;
    case 9:
        return 8388863;
    case 11:
        return 0; // black
    case 12:
    case 13:
        return 11842740;
    default:
        // This branch also covers any number outside 1..33, so the overlay series 34..38 start in
        // this colour too.
        return 4194368; // 10, 14..33
    }
}

int DefaultSeriesWidth(int series) {
    // For example, series 1, 2, 11..13, 30, 31 and the overlay get width 1, while 3 and 32 get
    // width 2.
    if ((series >= 3 && series <= 10) || (series >= 14 && series <= 29) || series == Chart::YieldLineSeries ||
        series == Chart::RightSeries)
        return 2;
    return 1;
}

bool DefaultSeriesDotted(int series) {
    // Only series 31 and 32 start dotted.
    return series == Chart::YieldCompanionSeries || series == Chart::YieldLineSeries;
}

} // namespace kts::platform
