#pragma once

#include "assistant_dialog.h"
#include "box_worksheet.h"
#include "concepts.h"
#include "register_assistants.h"

#include <QString>
#include <vector>

// The assistants of the additions (box 103) and deductions (box 105): one
// amount per concept of the box, each kept as a box row of its own, and
// their total handed back. The last concept, "Otros", is not typed: it is
// the total of the credit list kept for its box, which Enter, a digit or
// Backspace in its field opens. Once that list has been opened, Cancel
// stores the worksheet as Accept does, so that the box row of "Otros"
// follows the list. A sheet drawn in pages turns them with the bar VScroll1;
// Enter in the last concept of a page turns to the next one.
namespace kvr::assistants {

// What sets the two assistants apart.
struct ConceptSheet {
    QString dialog;       // "FrmAnexo103"
    QString caption;      // the window's caption
    QString columnHead;   // over the concepts
    QString totalCaption; // beside the total
    int firstBox = 0;     // the box of the first concept
    std::vector<Concept> concepts;
    // A sheet drawn in pages: the frame of each page and how many concepts
    // stand on every page but the last, which holds the rest. None for a
    // sheet on one page.
    QStringList pageFrames = {};
    int pageLength = 0;
};

// A sheet with the declaration made from it, built once and kept for the
// dialogs (they hold both by reference).
struct ConceptDialog {
    explicit ConceptDialog(ConceptSheet sheet);

    ConceptSheet sheet;
    BoxWorksheet worksheet;
    AssistantDecl decl;

    // The field of "Otros" (the last concept) and the box its list serves.
    QString otrosField() const { return BoxWorksheet::field(worksheet.count - 1); }
    QString otrosBox() const { return QString::number(worksheet.lastBox()); }
};

class ConceptAssistant : public AssistantDialog {
public:
    ConceptAssistant(const ConceptDialog& dialog, details::DetailServices services);

    // Opens the credit list of "Otros" and shows the total it hands back.
    void openOtros();
    // The list of "Otros" has been opened during this opening.
    bool detailOpened() const { return detailOpened_; }

private:
    int otrosKey(int key);
    // Enter in the last field of a page turns to the page after it.
    void turnOnEnter(const details::DialogPage& page, int next);
    void cancel();

    const ConceptDialog& dialog_;
    bool detailOpened_ = false;
};

void registerConceptAssistant(FormRegistry& registry, const ConceptDialog& dialog,
                              const ServicesFactory& services,
                              const details::DetailDialog::Presenter& present);

// The two sheets.
const ConceptDialog& additionsAssistant();  // FrmAnexo103, boxes 520 to 546
const ConceptDialog& deductionsAssistant(); // FrmAnexo105, boxes 547 to 554

} // namespace kvr::assistants
