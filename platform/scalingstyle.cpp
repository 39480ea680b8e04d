#include "scalingstyle.h"

#include <cmath>

ScalingStyle::ScalingStyle(std::function<double()> scale) : scale_(std::move(scale)) {}

int ScalingStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
        return static_cast<int>(std::lround(size * scale_()));
    case PM_CheckBoxLabelSpacing:
        // The caption starts this far from the indicator's last pixel, not
        // from its edge: it is the gap one pixel wider that grows.
        return static_cast<int>(std::lround((size - 1) * scale_())) + 1;
    default:
        return size;
    }
}
