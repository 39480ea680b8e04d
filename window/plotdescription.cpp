#include "plotdescription.h"

#include "endtype.h"
#include "plotfacts.h"

#include <QStringList>

QString PlotDescription::Upper(const WaveModel &model, int endType)
{
    return tr("%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2.")
        .arg(EndTypeName(endType), Progress(PlotFacts::Of(model, endType, false)));
}

QString PlotDescription::Lower(const WaveModel &model, int endType, bool gridOn)
{
    const PlotFacts facts = PlotFacts::Of(model, endType, gridOn);
    const QString summary = tr("Summe beider Wellen. %1. %2.").arg(EndTypeName(endType), Progress(facts));
    const QString nodes = gridOn ? Nodes(facts) : QString();
    return nodes.isEmpty() ? summary : summary + QLatin1Char(' ') + nodes;
}

QString PlotDescription::EndTypeName(int endType)
{
    switch (endType) {
    case EndType::Fixed:
        return tr("Festes Ende");
    case EndType::Open:
        return tr("Offenes Ende");
    default:
        return tr("Kein Ende gewählt");
    }
}

QString PlotDescription::Progress(const PlotFacts &facts)
{
    const QString taken = facts.steps == 1 ? tr("1 Schritt") : tr("%1 Schritte").arg(facts.steps);
    return tr("%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten")
        .arg(taken)
        .arg(facts.percent)
        .arg(facts.cycleSteps);
}

QString PlotDescription::Nodes(const PlotFacts &facts)
{
    QStringList distances;
    for (const PlotFacts::Fraction &node : facts.nodes)
        distances << (node.denominator == 1 ? QString::number(node.numerator)
                                            : QStringLiteral("%1/%2").arg(node.numerator).arg(node.denominator));
    if (distances.isEmpty())
        return {};
    const QString last = distances.takeLast();
    const QString list = distances.isEmpty() ? last : tr("%1 und %2").arg(distances.join(QStringLiteral(", ")), last);
    return tr("Knoten bei %1 Wellenlängen vom Ende.").arg(list);
}
