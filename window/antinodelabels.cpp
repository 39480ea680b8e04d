#include "antinodelabels.h"

#include "adaptivelayout.h"
#include "plotfacts.h"
#include "waveplots.h"
#include "worksheetpicture.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// A distance in quarter wavelengths as the descriptions say it: "3/4", "1".
QString Wavelengths(int quarters)
{
    return QString::fromStdString(PlotFacts::Fraction::Reduced(quarters, 4).Text());
}

QColor EnvelopeColor()
{
    const Color color = WavePlots::EnvelopeColor;
    return QColor(color.r, color.g, color.b);
}

} // namespace

AntinodeLabels::AntinodeLabels(QWidget *form, const WavePlots &plots, QPoint lowerPlotPlace)
    : form_(form), plots_(plots), lowerPlotPlace_(lowerPlotPlace)
{
}

std::vector<Envelope::Antinode> AntinodeLabels::Shown(bool grid) const
{
    return plots_.Options().envelope && grid ? plots_.Antinodes() : std::vector<Envelope::Antinode>{};
}

void AntinodeLabels::Place(bool grid, AdaptiveLayout &scaler)
{
    const auto antinodes = Shown(grid);
    while (labels_.size() < antinodes.size()) {
        auto *label = new QLabel(form_);
        QPalette palette = label->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, EnvelopeColor());
        label->setPalette(palette);
        labels_.push_back(label);
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel *label = labels_[i];
        if (i >= antinodes.size()) {
            label->hide();
            continue;
        }
        const Envelope::Antinode &antinode = antinodes[i];
        const QString text = QString::fromStdString(Envelope::WavelengthText(antinode.quartersFromEnd));
        label->setText(text);
        // The page reads this text from the form's translations.
        label->setAccessibleName(QCoreApplication::translate("TForm1", "Bauch bei %1 Wellenlängen vom Ende")
                                     .arg(Wavelengths(antinode.quartersFromEnd)));
        scaler.Place(label, Rect(antinode, text));
        label->show();
    }
}

void AntinodeLabels::AddToPicture(WorksheetPicture &picture, QPoint offset, bool grid) const
{
    for (const Envelope::Antinode &antinode : Shown(grid)) {
        const QString text = QString::fromStdString(Envelope::WavelengthText(antinode.quartersFromEnd));
        picture.AddLabel({Rect(antinode, text).translated(offset), text, form_->font(), EnvelopeColor()});
    }
}

QRect AntinodeLabels::Rect(const Envelope::Antinode &antinode, const QString &text) const
{
    const QSize size = QFontMetrics(form_->font()).size(0, text);
    const Point place = plots_.AntinodeLabelPlace(antinode.column, size.width());
    return QRect(lowerPlotPlace_ + QPoint(place.x, place.y), size);
}
