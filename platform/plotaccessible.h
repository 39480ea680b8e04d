#pragma once

#include <QAccessibleWidget>

// A plot as a screen reader should see it: a picture (role Graphic) with the
// plot widget's accessible name and description, which the window keeps up
// to date. Registered for every TPaintBox by Install().
class PlotAccessible : public QAccessibleWidget
{
public:
    explicit PlotAccessible(QWidget *plot);

    static void Install();

private:
    static QAccessibleInterface *Create(const QString &className, QObject *object);
};
