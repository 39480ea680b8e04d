#include "nodelabelrule.h"

#include "endtype.h"

NodeLabelRule NodeLabelRule::For(bool gridOn, int endType)
{
    if (!gridOn)
        return {false, false};
    switch (endType) {
    case EndType::Fixed:
        return {true, false};
    case EndType::Open:
        return {false, true};
    default:
        return {};
    }
}

NodeLabelRule NodeLabelRule::ForRepaint(bool gridOn, int endType)
{
    return gridOn ? For(true, endType) : NodeLabelRule{};
}
