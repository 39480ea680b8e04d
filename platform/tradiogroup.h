#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include <functional>

// A captioned group of radio buttons, one per item, with the selected item's
// index. The change callback runs only when the selection changes, whether
// by mouse, keyboard or SetItemIndex. The group is one tab stop, entered on
// its selected item from either side; the arrow keys move within it.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList &items);

    // -1 when no item is selected. An index set before there are items is
    // selected once they come.
    int ItemIndex() const { return buttons_.checkedId(); }
    void SetItemIndex(int index);

    QAbstractButton *ItemButton(int index) const { return buttons_.button(index); }

    void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

    // The items' margins and rows grow with the scale the form is shown at.
    void SetScale(double scale);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LayOutItems();
    void UpdateTabStop();

    QStringList items_;
    QButtonGroup buttons_;
    int pendingIndex_ = -1;
    std::function<void()> onClick_;
    double scale_ = 1.0;
};
