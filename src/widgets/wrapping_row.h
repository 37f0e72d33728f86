#pragma once

#include <QHash>
#include <QLayout>
#include <QList>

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

    // Adds a block whose `leading` widgets (its rows' captions, at its left)
    // show only where the block starts a line below the first: beside the
    // blocks before it, the captions of the first block stand for them.
    void addBlock(QWidget* block, const QList<QWidget*>& leading);

private:
    // Places the items in `rect` (or only measures them) and returns the
    // height they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    QHash<const QWidget*, QList<QWidget*>> leading_; // by block
};

} // namespace kvr
