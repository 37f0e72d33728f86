#pragma once

#include <QComboBox>

namespace kvr {

// A drop-down list whose closed box may show less than its chosen item: its
// first characters (the code of what is chosen), in a box about as wide as
// they are, while the open list shows the whole items. The current text
// stays the whole item.
class ClosedTextComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shownText)

public:
    explicit ClosedTextComboBox(QWidget* parent = nullptr);

    // The characters of the chosen item the closed box shows; 0 for all of it.
    void setClosedLength(int length);
    int closedLength() const { return closedLength_; }
    // What the closed box shows.
    QString shownText() const;

    // A list that shows only the first characters of its item is no wider
    // at its least than they ask.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int closedLength_ = 0;
};

} // namespace kvr
