#include "pointerdiagram.h"

#include "formscaler.h"
#include "plotdescription.h"
#include "waveplots.h"

PointerDiagram::PointerDiagram(WavePlots &plots, QWidget *parent) : QWidget(parent), plots_(plots)
{
    setupUi(this);
    PointerPlot->ShowPicture(plots.PointerDiagram());
    // Laid out at the form's scale like the time diagram beside it.
    new FormScaler(this);
}

void PointerDiagram::Show()
{
    PointerPlot->update();
    if (const std::optional<int> probe = plots_.Probe())
        PointerPlot->setAccessibleDescription(PlotDescription::Pointers(
            PlotFacts::Pointers::Of(plots_.CurrentExperiment(), *probe, plots_.Part())));
}
