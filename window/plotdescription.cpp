#include "plotdescription.h"

#include "endtype.h"
#include "envelope.h"
#include "plotfacts.h"

#include <QByteArray>
#include <QStringList>

#include <string>
#include <string_view>

namespace {

QString Joined(const QStringList &sentences)
{
    QStringList spoken;
    for (const QString &sentence : sentences)
        if (!sentence.isEmpty())
            spoken << sentence;
    return spoken.join(QLatin1Char(' '));
}

} // namespace

QString PlotDescription::Upper(const Experiment &experiment, int endType, const LessonOptions &options,
                               const std::optional<Eigenmode> &mode, const std::optional<PlotFacts::Exciter> &exciter)
{
    const PlotFacts facts = PlotFacts::Of(experiment, endType, false);
    const QString progress = Progress(facts);
    const QString summary =
        mode && exciter
            ? tr("%1. %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3.")
                  .arg(EndsName(*mode), Driven(*exciter), DrivenProgress(facts, *exciter))
        : mode ? tr("%1: %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3.")
                   .arg(EndsName(*mode), ModeWithNumbers(*mode), progress)
             : tr("%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2.")
                   .arg(EndTypeName(endType), progress);
    if (options.Plain())
        return summary;
    return Joined({summary, Shown(PlotFacts::ShownUpper(options))});
}

QString PlotDescription::Lower(const Experiment &experiment, int endType, bool gridOn, const LessonOptions &options,
                               const std::optional<Eigenmode> &mode, const std::optional<PlotFacts::Exciter> &exciter)
{
    const PlotFacts facts = PlotFacts::Of(experiment, endType, gridOn, options.envelope);
    const QString summary =
        mode && exciter ? tr("Summe beider Wellen: das Seil. %1. %2. %3.")
                              .arg(EndsName(*mode), Driven(*exciter), DrivenProgress(facts, *exciter))
        : mode ? tr("Summe beider Wellen: die stehende Welle der %1. %2. %3.")
                   .arg(ModeName(*mode), EndsName(*mode), Progress(facts))
             : tr("Summe beider Wellen. %1. %2.").arg(EndTypeName(endType), Progress(facts));
    const QString nodes = gridOn ? Nodes(facts) : QString();
    if (options.Plain())
        return Joined({summary, nodes});
    return Joined({summary, Shown(PlotFacts::ShownLower(options)), nodes,
                   options.envelope ? Antinodes(facts) : QString()});
}

QString PlotDescription::Shown(const std::vector<PlotFacts::Shown> &shown)
{
    QStringList parts;
    for (const PlotFacts::Shown part : shown) {
        switch (part) {
        case PlotFacts::Shown::RedAndBlue:
        case PlotFacts::Shown::WavesBelow:
            parts << tr("rote und blaue Welle");
            break;
        case PlotFacts::Shown::Red:
            parts << tr("rote Welle");
            break;
        case PlotFacts::Shown::Blue:
            parts << tr("blaue Welle");
            break;
        case PlotFacts::Shown::Sum:
            parts << tr("Summe");
            break;
        case PlotFacts::Shown::Envelope:
            parts << tr("Einhüllende");
            break;
        case PlotFacts::Shown::Trace:
            parts << tr("Spur");
            break;
        }
    }
    return tr("Gezeigt: %1.").arg(parts.isEmpty() ? tr("nichts") : List(parts));
}

QString PlotDescription::List(const QStringList &items)
{
    QStringList rest = items;
    const QString last = rest.takeLast();
    return rest.isEmpty() ? last : tr("%1 und %2").arg(rest.join(QStringLiteral(", ")), last);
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

QString PlotDescription::EndsName(const Eigenmode &mode)
{
    const auto end = [](int endType) { return endType == EndType::Open ? tr("offen") : tr("fest"); };
    return tr("Zwei Enden, links %1, rechts %2").arg(end(mode.LeftEnd()), end(mode.RightEnd()));
}

QString PlotDescription::ModeName(const Eigenmode &mode)
{
    return mode.N() == 1 ? tr("Grundschwingung") : tr("%1. Oberschwingung").arg(mode.N() - 1);
}

QString PlotDescription::ModeWithNumbers(const Eigenmode &mode)
{
    return tr("%1: %2, %3")
        .arg(ModeName(mode), QString::fromStdString(mode.FrequencyText()), QString::fromStdString(mode.LengthText()));
}

QString PlotDescription::Driven(const PlotFacts::Exciter &exciter)
{
    const QByteArray decimal = tr(",").toUtf8();
    const QString factor = QString::fromStdString(exciter.FactorText(decimal.isEmpty() ? ',' : decimal.front()));
    return exciter.eigenfrequency
               ? tr("Erreger bei f = %1 · f₁, Dämpfung %2 %: Eigenfrequenz (Resonanz)").arg(factor).arg(exciter.damping)
               : tr("Erreger bei f = %1 · f₁, Dämpfung %2 %: keine Eigenfrequenz").arg(factor).arg(exciter.damping);
}

QString PlotDescription::AmplitudeShare(const PlotFacts::Exciter &exciter)
{
    return tr("Amplitude bei %1 % des Endwerts").arg(exciter.amplitudePercent);
}

QString PlotDescription::Resonance(const PlotFacts::Exciter &exciter)
{
    return tr("Resonanzkurve: %1. %2.").arg(Driven(exciter), AmplitudeShare(exciter));
}

// From rest, with no cycle to count in: the steps, and the amplitude's share.
QString PlotDescription::DrivenProgress(const PlotFacts &facts, const PlotFacts::Exciter &exciter)
{
    const QString taken = facts.steps == 1 ? tr("1 Schritt") : tr("%1 Schritte").arg(facts.steps);
    return tr("%1 seit dem Start aus der Ruhe, %2").arg(taken, AmplitudeShare(exciter));
}

QString PlotDescription::Progress(const PlotFacts &facts)
{
    const QString taken = facts.steps == 1 ? tr("1 Schritt") : tr("%1 Schritte").arg(facts.steps);
    return tr("%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten")
        .arg(taken)
        .arg(facts.percent)
        .arg(facts.cycleSteps);
}

namespace {

QStringList Distances(const std::vector<PlotFacts::Fraction> &fractions)
{
    QStringList distances;
    for (const PlotFacts::Fraction &at : fractions)
        distances << QString::fromStdString(at.Text());
    return distances;
}

} // namespace

QString PlotDescription::Antinodes(const PlotFacts &facts)
{
    const QStringList distances = Distances(facts.antinodes);
    if (distances.isEmpty())
        return {};
    return tr("Bäuche bei %1 Wellenlängen vom Ende.").arg(List(distances));
}

QString PlotDescription::Nodes(const PlotFacts &facts)
{
    QStringList distances = Distances(facts.nodes);
    if (distances.isEmpty())
        return {};
    const QString last = distances.takeLast();
    const QString list = distances.isEmpty() ? last : tr("%1 und %2").arg(distances.join(QStringLiteral(", ")), last);
    return tr("Knoten bei %1 Wellenlängen vom Ende.").arg(list);
}

QString PlotDescription::ProbePlace(const MeasuringPoint::Place &place)
{
    //: The decimal separator in the point's place, "0,62 λ vom Ende".
    const QByteArray separator = tr(",").toUtf8();
    const std::string distance =
        MeasuringPoint::DistanceText(place, std::string_view(separator.constData(), std::size_t(separator.size())));
    return tr("%1 vom Ende").arg(QString::fromStdString(distance));
}

QString PlotDescription::ProbeMotion(const MeasuringPoint::Swing &swing)
{
    switch (swing.motion) {
    case MeasuringPoint::Motion::NotReached:
        return tr("noch in Ruhe: keine Welle ist angekommen");
    case MeasuringPoint::Motion::Node:
        return tr("bleibt in Ruhe (Knoten)");
    case MeasuringPoint::Motion::Antinode:
        return tr("schwingt mit doppelter Amplitude (Bauch)");
    case MeasuringPoint::Motion::Share:
        break;
    }
    return tr("schwingt mit %1 % des größten Ausschlags").arg(swing.percent);
}

QString PlotDescription::Time(const MeasuringPoint::Place &place, const MeasuringPoint::Swing &swing)
{
    return tr("Messpunkt %1: der Punkt %2.").arg(ProbePlace(place), ProbeMotion(swing));
}
