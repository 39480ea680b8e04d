#include "formfixture.h"

#include "expectedpicture.h"
#include "tform1.h"

#include <QDeadlineTimer>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <cstdlib>

bool FormFixture::Show(TForm1 &form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

bool FormFixture::ShowActive(TForm1 &form)
{
    if (!Show(form))
        return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

void FormFixture::ClickBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

void FormFixture::ClickItem(QAbstractButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    QTest::mouseClick(item, Qt::LeftButton, {},
                      item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item).center());
}

QString FormFixture::CheckPlots(const TForm1 &form, const ExpectedPicture &expected)
{
    const QImage &upper = form.PaintBox1->Image();
    const QImage &lower = form.PaintBox2->Image();
    if (QString facts = expected.CheckUpperFacts(upper); !facts.isEmpty())
        return QStringLiteral("upper plot: ") + facts;
    if (QString facts = expected.CheckLowerFacts(lower); !facts.isEmpty())
        return QStringLiteral("lower plot: ") + facts;
    if (QString diff = Compare(upper, expected.Upper()); !diff.isEmpty())
        return QStringLiteral("upper plot: ") + diff;
    if (QString diff = Compare(lower, expected.Lower()); !diff.isEmpty())
        return QStringLiteral("lower plot: ") + diff;
    return {};
}

QString FormFixture::Compare(const QImage &seen, const QImage &expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QRgb is = seen.pixel(x, y) & 0xffffff;
            const QRgb should = expected.pixel(x, y) & 0xffffff;
            if (is != should)
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(is, 6, 16, QLatin1Char('0'))
                    .arg(should, 6, 16, QLatin1Char('0'));
        }
    }
    return {};
}

std::pair<int, int> FormFixture::Phases(const TForm1 &form)
{
    return {form.Model().Phase1(), form.Model().Phase2()};
}

QRect FormFixture::RulePlace(const TForm1 &form, const char *name)
{
    const auto &layout = form.Scaler().Current();
    const FormLayout::Place *place = layout ? layout->Find(name) : nullptr;
    if (!place)
        return {};
    const FormLayout::Rect &r = place->rect;
    const auto edge = [](double v) { return static_cast<int>(std::lround(v)); };
    return QRect(edge(r.x), edge(r.y), edge(r.Right()) - edge(r.x), edge(r.Bottom()) - edge(r.y));
}

QRect FormFixture::InForm(const TForm1 &form, const QWidget *widget)
{
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

QWidget *FormFixture::Control(TForm1 &form, const QString &name)
{
    if (name == QLatin1String("fest"))
        return form.RadioGroup->ItemButton(0);
    if (name == QLatin1String("offen"))
        return form.RadioGroup->ItemButton(1);
    return form.findChild<QWidget *>(name);
}

QList<std::pair<int, int>> FormFixture::WatchTicks(const TForm1 &form, int count)
{
    QList<std::pair<int, int>> seen;
    std::pair<int, int> last = Phases(form);
    // Only a guard against hanging; nothing here measures the rate.
    const QDeadlineTimer deadline(10000);
    while (seen.size() < count && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        const std::pair<int, int> now = Phases(form);
        if (now != last) {
            seen << now;
            last = now;
        }
        QTest::qSleep(1);
    }
    return seen;
}

QString FormFixture::CheckOneStepPerTick(std::pair<int, int> from, const QList<std::pair<int, int>> &ticks,
                                         bool forward)
{
    for (const auto &tick : ticks) {
        const auto expected = forward ? ExpectedPicture::StepForward(from) : ExpectedPicture::StepBackward(from);
        if (tick != expected)
            return QStringLiteral("after %1/%2 came %3/%4").arg(from.first).arg(from.second).arg(tick.first).arg(tick.second);
        from = tick;
    }
    return {};
}

void FormFixture::ClickEndType(TForm1 &form, int index)
{
    // On its circle: an item the layout makes wide takes no click in the
    // room beyond its caption.
    QAbstractButton *item = form.RadioGroup->ItemButton(index);
    QStyleOptionButton option;
    option.initFrom(item);
    const QRect circle = item->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item);
    QTest::mouseClick(item, Qt::LeftButton, {}, circle.center());
}

void FormFixture::ClickGitter(TForm1 &form)
{
    QTest::mouseClick(form.Gitter, Qt::LeftButton);
}

void FormFixture::ClickSteps(TForm1 &form, int steps)
{
    QPushButton *button = steps > 0 ? form.Button3 : form.Button2;
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

int FormFixture::Count(const QImage &image, unsigned int rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (rgb & 0xffffff) ? 1 : 0;
    return count;
}
