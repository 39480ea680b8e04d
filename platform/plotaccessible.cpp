#include "plotaccessible.h"

#include <QWidget>

PlotAccessible::PlotAccessible(QWidget *plot) : QAccessibleWidget(plot, QAccessible::Graphic) {}

void PlotAccessible::Install()
{
    // Qt keeps each factory once, however often a window asks.
    QAccessible::installFactory(&PlotAccessible::Create);
}

QAccessibleInterface *PlotAccessible::Create(const QString &className, QObject *object)
{
    if (className == QLatin1String("TPaintBox") && object && object->isWidgetType())
        return new PlotAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
