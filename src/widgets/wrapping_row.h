#pragma once

#include <QLayout>
#include <QList>
#include <functional>

namespace kvr {

// Lays out its items side by side, as wide as they ask, each line standing
// at the right of the room: an item that the line has no room left for
// starts the next line, so that a row of blocks fits a narrow page one
// block under the other instead of running past its edge. The items of a
// line stand at its top.
class WrappingRowLayout : public QLayout {
public:
    explicit WrappingRowLayout(QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // Told, each time the items are placed, of every item's widget and
    // whether it starts a line below the first.
    void onPlaced(std::function<void(QWidget*, bool startsLine)> placed);

private:
    // Places the items in `rect` (or only measures them) and returns the
    // height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    std::function<void(QWidget*, bool)> placed_;
};

} // namespace kvr
