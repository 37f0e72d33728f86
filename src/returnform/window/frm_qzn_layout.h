#pragma once

#include "box_catalog.h"
#include "control_registry.h"

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

// How the return form's window lays out its catalogue: which container holds
// each box and control, in which order, and the captions it writes beside the
// fields and questions that have no caption control of their own.
namespace kvr::layout {

// One child of a container: a named control, or a number box.
struct Child {
    QString control; // "" for a box
    int box = 0;
    bool isBox() const { return control.isEmpty(); }
    bool operator==(const Child&) const = default;
};

// The containers: the form itself (""), a tab page ("SSTab3:0") and a frame
// (by its name).
QString pageName(const QString& tabs, int tab);
QString containerOf(const Placement& place);

// Where the window puts a box: where the catalogue places it; a box without a
// place goes to the page of its number's section.
Placement boxPlace(const BoxDef& box);
// Where the window puts a control: where the catalogue places it; the frames
// the catalogue leaves on the form go to the page of their topic.
Placement controlPlace(const ControlDef& control);

// Every container with its children in the order the window lays them out and
// the keyboard visits them: the controls as declared, then the boxes by
// number, then the payment control (after the amounts to pay); the children that hold boxes take
// their places among themselves by their lowest box, so the boxes of a page are visited in
// ascending order.
const std::map<QString, std::vector<Child>>& containers();

// True when the container holds a control of that kind of its own.
bool holdsControl(const QString& container, ControlKind kind);
// True when the container holds a tab control (its pages are shown in turn).
bool holdsTabControl(const QString& container);
// The tabs to choose, outermost first, to show a tab control's page: those
// of the tab controls that hold it, then its own.
std::vector<std::pair<QString, int>> pathTo(const QString& tabs, int tab);

// A page of the form that holds no tab control of its own: the tabs to choose
// to show it, outermost first (the last its own tab control and tab), and
// its tab's caption.
struct FormPage {
    std::vector<std::pair<QString, int>> path;
    QString caption;
};
// Every such page, tab control by tab control in the order the form declares
// them, each one's pages in tab order.
std::vector<FormPage> everyPage();

// The caption written before a field or list that has no caption control.
QString fieldCaption(const QString& control);
// The question written above an option pair, or the caption above a check box,
// that has no caption control.
QString questionCaption(const QString& control);
// The caption of a box's row: the window's own caption of the box, else the print-out's
// caption with its runs of blanks reduced to one; "" for a box a label control captions.
QString boxCaption(const BoxDef& box);
// The label control written above a box as its caption ("Label1_36" above box 201); ""
// when the box's row carries its caption. The window puts the box right after it.
QString captionControl(int box);
// A block of boxes laid out as a table: headings over its columns (the heading of a
// group of columns over the headings of the columns it spans), then its rows, each
// written after the caption of its first box with a box, or none, in each column; a
// row without boxes is a caption across the table over the rows after it.
struct BoxTable {
    struct Group {
        QString caption;
        int columns = 0;
    };
    struct Row {
        QString caption; // of a row without boxes
        std::vector<int> boxes;
    };
    std::vector<Group> groups; // none, or spanning every column
    QStringList headings;      // one per column
    std::vector<Row> rows;
    QString widest; // the widest text its boxes show
};
// The table that holds the box; nullptr for a box on a row of its own.
const BoxTable* boxTable(int box);

// The text written between a field and the field before it when the two share one row
// ("-" between the two parts of the order number); a null string when the field starts
// a row of its own.
QString textBeforeOnRow(const QString& control);

} // namespace kvr::layout
