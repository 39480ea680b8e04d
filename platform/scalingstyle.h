#pragma once

#include <QProxyStyle>

#include <functional>

// The application's own style with the parts that it draws at a fixed size
// (check box and radio indicators and their spacing) grown by the scale the
// form is shown at, so that at three times the size a box is still as large
// beside its text as at the designed size.
class ScalingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit ScalingStyle(std::function<double()> scale);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    std::function<double()> scale_;
};
