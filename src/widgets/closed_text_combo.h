#pragma once

#include <QComboBox>
#include <QStringList>

namespace kvr {

// A drop-down list whose closed box shows its chosen item whole: it asks for
// the width its widest item (or a text it is told it may come to hold) needs,
// measured against the text room of its closed box, and it asks again when
// its items change. Where its row leaves it less, it takes more lines, as
// many as its longest item needs at that width, and shows the chosen item
// wrapped on them; a word never breaks. It may be told to show less of its
// chosen item: its first characters (the code of what is chosen), in a box
// about as wide as they are, while the open list shows the whole items. The
// current text stays the whole item.
class ClosedTextComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString shownText READ shownText)
    Q_PROPERTY(int closedLength READ closedLength)

public:
    explicit ClosedTextComboBox(QWidget* parent = nullptr);

    // The characters of the chosen item the closed box shows; 0 for all of it.
    void setClosedLength(int length);
    int closedLength() const { return closedLength_; }
    // What the closed box shows.
    QString shownText() const;
    // Texts the list may come to hold besides its items now (a list filled
    // anew by a choice elsewhere): the closed box has the room for them from
    // the start, so that no choice changes the size of its window.
    void setTextsItMayHold(const QStringList& texts);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the closed box shows of an item's text.
    QString closedText(QString item) const;
    // The texts the closed box may show: its items' and those it may hold.
    QStringList closedTexts() const;
    // The widths the closed box needs for its widest text on one line, and
    // for its widest word; measured again after a change.
    void measure() const;
    // The room for the text in the edit field of a closed box this wide.
    QRect textRoom(int width) const;
    void itemsChanged();

    int closedLength_ = 0;
    QStringList mayHold_;
    mutable int wholeWidth_ = -1;
    mutable int wordWidth_ = -1;
    mutable int heightWidth_ = -1; // the last width a height was asked for
    mutable int height_ = 0;       // and that height
};

// The width a combo box takes so that its closed box shows `text` whole on
// one line: the text's advance within the room the style leaves it (the edit
// field less the pixel the label keeps on each side).
int comboWidthShowing(const QComboBox& combo, const QString& text);

} // namespace kvr
