#include "nodelines.h"

#include "endtype.h"

NodeLines NodeLines::FromWidth(int width)
{
    NodeLines lines;
    lines.XQuarter = width / 4;
    lines.XHalf = (2 * width) / 4;
    lines.XThreeQuarters = (3 * width) / 4;
    lines.XEighth = width / 8;
    lines.XThreeEighths = (lines.XQuarter + lines.XHalf) / 2;
    lines.XFiveEighths = (lines.XHalf + lines.XThreeQuarters) / 2;
    lines.XSevenEighths = (width + lines.XThreeQuarters) / 2;
    return lines;
}

std::vector<int> NodeLines::ForEndType(int endType) const
{
    switch (endType) {
    case EndType::Fixed:
        return {XQuarter, XHalf, XThreeQuarters};
    case EndType::Open:
        return {XEighth, XThreeEighths, XFiveEighths, XSevenEighths};
    default:
        return {};
    }
}
