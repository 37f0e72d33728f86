#pragma once

#include "busy.h"
#include "clock.h"
#include "detail_form.h"
#include "help_topic.h"
#include "messages.h"
#include "spool_writer.h"
#include "utilitarios.h"

#include <functional>
#include <utility>

class QObject;

namespace kvr {

struct Session;
class ReturnFormLink;
class ReturnChooserModel;

// Writes the return print-out of the print job into the spool writer and
// returns its page count.
using ReturnPrintOut = std::function<int(SpoolWriter& writer, Session& session)>;

// The services of declaro, made once by the program (or by a test) and
// handed to the constructors that need them; nothing here is global. The
// open return form and the open sent-return chooser are set only while they
// are shown (see WhileShown).
class AppServices {
public:
    AppServices(Messages& messages, const Clock& clock, BusyState& busy)
        : messages(messages), clock(clock), busy(busy), util(messages) {}
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Messages& messages;
    const Clock& clock;
    BusyState& busy;
    cUtilitarios util;             // the maker's helper object
    FormRegistry forms;            // the dialogs opened by name
    ReturnPrintOut returnPrintOut; // installed by the return print-out; empty until then
    // Run once the program holds the database, before any return opens: the
    // returns a run left open (it ended without leaving them) are put back as
    // their last save. Installed by the return form; empty until then.
    std::function<void(Session& session)> putBackReturnsLeftOpen;
    // Opens the help page in the desktop's browser: set by the program; a
    // test sets its own or leaves it empty, and then nothing opens.
    UrlOpener openUrl;
    ReturnFormLink* openReturnForm = nullptr;
    const ReturnChooserModel* openSentChooser = nullptr;
    // The main window: the owner of a dialog opened by name while no other
    // dialog is shown. Set by the main window for as long as it lives; only
    // the window layer reads it (see dialogOwner).
    QObject* mainWindow = nullptr;
};

// Points a services slot at a shown window for as long as the scope lives,
// and clears it however the scope is left.
template <typename T> class WhileShown {
public:
    WhileShown(T*& slot, T* shown) : slot_(slot), previous_(std::exchange(slot, shown)) {}
    ~WhileShown() { slot_ = previous_; }
    WhileShown(const WhileShown&) = delete;
    WhileShown& operator=(const WhileShown&) = delete;

private:
    T*& slot_;
    T* previous_;
};

} // namespace kvr
