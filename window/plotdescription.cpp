#include "plotdescription.h"

#include "endtype.h"
#include "stepssincestart.h"
#include "wavemodel.h"

#include <QStringList>

#include <numeric>

QString PlotDescription::Upper(const WaveModel &model, int endType)
{
    return tr("%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2.")
        .arg(EndTypeName(endType), Progress(model));
}

QString PlotDescription::Lower(const WaveModel &model, int endType, bool gridOn)
{
    const QString summary = tr("Summe beider Wellen. %1. %2.").arg(EndTypeName(endType), Progress(model));
    const QString nodes = gridOn ? Nodes(model, endType) : QString();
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

QString PlotDescription::Progress(const WaveModel &model)
{
    const int steps = StepsSinceStart(model.Phase1());
    const int percent = (200 * steps + WaveModel::CycleSteps) / (2 * WaveModel::CycleSteps);
    const QString taken = steps == 1 ? tr("1 Schritt") : tr("%1 Schritte").arg(steps);
    return tr("%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten")
        .arg(taken)
        .arg(percent)
        .arg(WaveModel::CycleSteps);
}

QString PlotDescription::Nodes(const WaveModel &model, int endType)
{
    // Nearest the end first, as a teacher counts them.
    const std::vector<int> quarters = model.NodeQuartersFromEnd(endType);
    QStringList distances;
    for (auto it = quarters.rbegin(); it != quarters.rend(); ++it) {
        const int common = std::gcd(*it, 4);
        const int numerator = *it / common;
        const int denominator = 4 / common;
        distances << (denominator == 1 ? QString::number(numerator)
                                       : QStringLiteral("%1/%2").arg(numerator).arg(denominator));
    }
    if (distances.isEmpty())
        return {};
    const QString last = distances.takeLast();
    const QString list = distances.isEmpty() ? last : tr("%1 und %2").arg(distances.join(QStringLiteral(", ")), last);
    return tr("Knoten bei %1 Wellenlängen vom Ende.").arg(list);
}
