#include "filtered_line_edit.h"
#include "form_binder.h"
#include "forma_de_pago_kvr.h"
#include "grid_clicks.h"
#include "query_table_model.h"
#include "temp_database.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kvr;

namespace {

ControlDef declared(const char* name, ControlKind kind, const QString& text = {}) {
    ControlDef d;
    d.name = name;
    d.kind = kind;
    d.text = text;
    return d;
}

// A widget named as a control, below the others of the window.
template <typename W> W* addNamed(QWidget& root, const char* name) {
    if (!root.layout()) {
        new QVBoxLayout(&root); // owned by the window
    }
    auto* w = new W(&root); // owned by the window
    w->setObjectName(name);
    root.layout()->addWidget(w);
    return w;
}

// A small form: two boxes (box 2 twice box 1), a question, a check box, a
// combo, a tab control, a frame, a text field, a label and a button the
// window forgot; the window also has a box the form does not declare.
struct Window {
    BoxStore boxes{std::map<int, Box>{{1, Box{}}, {2, Box{}}}};
    ControlRegistry controls{
        {declared("OptX", ControlKind::OptionPair), declared("ChkY", ControlKind::CheckBox),
         declared("cboZ", ControlKind::ComboBox), declared("SSTabT", ControlKind::Tabs),
         declared("FrameF", ControlKind::Frame), declared("txtField", ControlKind::TextField),
         declared("lblL", ControlKind::Label, "Total :"),
         declared("cmdMissing", ControlKind::Button)}};
    QWidget root;
    FilteredLineEdit* box1 = add<FilteredLineEdit>("TxtValor_1");
    FilteredLineEdit* box2 = add<FilteredLineEdit>("TxtValor_2");
    QLineEdit* stray = add<QLineEdit>("TxtValor_9");
    QRadioButton* no = add<QRadioButton>("OptX_0");
    QRadioButton* yes = add<QRadioButton>("OptX_1");
    QCheckBox* check = add<QCheckBox>("ChkY");
    QComboBox* combo = add<QComboBox>("cboZ");
    QTabWidget* tabs = add<QTabWidget>("SSTabT");
    QGroupBox* frame = add<QGroupBox>("FrameF");
    QLineEdit* field = add<QLineEdit>("txtField");
    QLabel* label = add<QLabel>("lblL");
    std::vector<int> clicks;
    QStringList fieldChanges;
    int handled = 0;
    std::unique_ptr<FormBinder> binder;

    template <typename W> W* add(const char* name) { return addNamed<W>(root, name); }

    void bind() {
        for (const char* caption : {"Uno", "Dos", "Tres"}) {
            tabs->addTab(new QWidget, caption); // owned by the tab control
        }
        boxes.setChangeHandler([this](int n) {
            ++handled;
            if (n == 1) {
                boxes.setText(2, QString::number(boxes.text(1).toInt() * 2));
            }
        });
        controls.option("OptX").onClick = [this](int i) { clicks.push_back(i); };
        controls.setHandler("txtField", ControlEvent::Change,
                            [this] { fieldChanges << QStringLiteral("txtField"); });
        controls.takeChanged();
        binder = std::make_unique<FormBinder>(root, &boxes, &controls);
        root.show();
        root.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&root));
    }
};

TEST(FormBinder, NamesWithoutWidgetsAndWidgetsWithoutNamesAreReported) {
    Window w;
    w.bind();
    EXPECT_EQ(w.binder->unboundNames(), QStringList{"cmdMissing"});
    EXPECT_EQ(w.binder->unknownWidgets(), QStringList{"TxtValor_9"});
    EXPECT_EQ(w.label->text(), "Total :"); // written from the state at once
}

TEST(FormBinder, TypingRunsTheHandlerOnceAndTheCascadeComesBackQuietly) {
    Window w;
    w.bind();
    QSignalSpy box2Changes(w.box2, &QLineEdit::textChanged);
    QTest::keyClicks(w.box1, "12");
    EXPECT_EQ(w.boxes.text(1), "12");
    EXPECT_EQ(w.handled, 4);           // each keystroke: box 1, then box 2 from its cascade
    EXPECT_EQ(w.box2->text(), "24");   // written back before the next key
    EXPECT_EQ(box2Changes.count(), 0); // with its signals blocked

    // A change the program makes reaches the window once the event loop runs.
    w.boxes.setText(1, "7");
    Box& b = w.boxes.box(2);
    b.enabled = false;
    b.locked = true;
    b.color = BoxColor::Cyan;
    b.maxLength = 3;
    QCoreApplication::processEvents();
    EXPECT_EQ(w.box1->text(), "7");
    EXPECT_EQ(w.box2->text(), "14");
    EXPECT_FALSE(w.box2->isEnabled());
    EXPECT_TRUE(w.box2->isReadOnly());
    EXPECT_EQ(w.box2->palette().color(QPalette::Disabled, QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(w.box2->maxLength(), 3);
}

// A click on a button's indicator, where a click always lands.
void clickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

TEST(FormBinder, ClicksAndChoicesGoToTheStateAndItsAnswersComeBack) {
    Window w;
    w.bind();
    // A question starts without an answer; a click answers it once.
    EXPECT_FALSE(w.no->isChecked());
    EXPECT_FALSE(w.yes->isChecked());
    clickIndicator(w.yes);
    clickIndicator(w.yes); // clicking the answer again keeps it
    EXPECT_EQ(w.clicks, std::vector<int>{1});
    EXPECT_TRUE(w.yes->isChecked());
    clickIndicator(w.no);
    EXPECT_EQ(w.clicks, (std::vector<int>{1, 0}));
    EXPECT_FALSE(w.yes->isChecked());
    w.controls.option("OptX").clear();
    w.controls.option("OptX").enabled = {true, false};
    w.binder->refresh();
    EXPECT_FALSE(w.no->isChecked()); // no answer again
    EXPECT_FALSE(w.yes->isEnabled());

    clickIndicator(w.check);
    EXPECT_EQ(w.controls.check("ChkY").value(), 1);
    w.controls.check("ChkY").set(2);
    w.binder->refresh();
    EXPECT_EQ(w.check->checkState(), Qt::PartiallyChecked);

    ComboState& combo = w.controls.combo("cboZ");
    combo.addItem("01  -  UNO");
    combo.addItem("02  -  DOS");
    combo.setListIndex(1);
    w.binder->refresh();
    EXPECT_EQ(w.combo->count(), 2);
    EXPECT_EQ(w.combo->currentIndex(), 1);
    w.combo->setFocus();
    QTest::keyClick(w.combo, Qt::Key_Up);
    EXPECT_EQ(combo.listIndex(), 0);

    int previousTab = -1;
    w.controls.tabs("SSTabT").onClick = [&](int previous) { previousTab = previous; };
    w.controls.tabs("SSTabT").enabled[2] = false;
    w.binder->refresh();
    EXPECT_FALSE(w.tabs->isTabEnabled(2));
    QTabBar* bar = w.tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(w.controls.tabs("SSTabT").current, 1);
    EXPECT_EQ(previousTab, 0);

    w.controls.frame("FrameF").visible = false;
    w.binder->refresh();
    EXPECT_TRUE(w.frame->isHidden());

    QTest::keyClicks(w.field, "ab");
    EXPECT_EQ(w.controls.text("txtField"), "ab");
    EXPECT_EQ(w.fieldChanges, QStringList({"txtField", "txtField"}));
}

TEST(FormBinder, APaymentControlAndAFieldsTextColourFollowTheState) {
    ControlDef payment = declared("FormaDePagoKVR1", ControlKind::Payment, "X");
    ControlRegistry controls{{payment, declared("TxtAyuda", ControlKind::TextField)}};
    QWidget root;
    auto* layout = new QVBoxLayout(&root); // owned by the window
    auto* control = new FormaDePagoKVR(&root);
    control->setObjectName("FormaDePagoKVR1");
    auto* help = new QLineEdit(&root);
    help->setObjectName("TxtAyuda");
    layout->addWidget(control);
    layout->addWidget(help);
    FormBinder binder(root, nullptr, &controls);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    EXPECT_TRUE(binder.unboundNames().isEmpty());
    EXPECT_TRUE(binder.unknownWidgets().isEmpty()); // the control's own parts are not controls

    auto* tipo = control->findChild<QComboBox*>("tipoPago");
    auto* banco = control->findChild<QComboBox*>("codBanco");
    auto* cheque = control->findChild<QLineEdit*>("numCheque");
    auto* importe = control->findChild<QLineEdit*>("importePagar");
    ASSERT_TRUE(tipo && banco && cheque && importe);
    EXPECT_EQ(tipo->currentText(), ""); // "X": no choice shown
    EXPECT_FALSE(banco->isEnabled());   // only a cheque has a bank
    EXPECT_EQ(control->tipoPago(), "X");

    PaymentState& state = controls.payment("FormaDePagoKVR1");
    state.ImportePagar = "1,500";
    state.TipoPago = "E";
    state.banks.add(QStringLiteral("02"), QStringLiteral("BANCO DE CREDITO DEL PERU"));
    state.banks.add(QStringLiteral("11"), QStringLiteral("BBVA BANCO CONTINENTAL"));
    binder.refresh();
    EXPECT_EQ(importe->text(), "1,500");
    EXPECT_EQ(tipo->currentText(), "Efectivo");

    // The user pays by cheque.
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_Down);
    EXPECT_EQ(controls.payment("FormaDePagoKVR1").TipoPago, "C");
    EXPECT_TRUE(banco->isEnabled());
    banco->setFocus();
    QTest::keyClick(banco, Qt::Key_Down); // the first bank after the blank item
    QTest::keyClicks(cheque, "123456");
    EXPECT_EQ(controls.payment("FormaDePagoKVR1").CodBanco, "02");
    EXPECT_EQ(controls.payment("FormaDePagoKVR1").NumCheque, "123456");
    EXPECT_EQ(controls.payment("FormaDePagoKVR1").ImportePagar, "1,500");
    QTest::keyClick(tipo, Qt::Key_Home); // back to no choice
    EXPECT_EQ(controls.payment("FormaDePagoKVR1").TipoPago, "X");

    controls.frame("FormaDePagoKVR1").enabled = false;
    controls.field("TxtAyuda").textColor = TextColor::Blue;
    binder.refresh();
    EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(help->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0xC0));
    controls.field("TxtAyuda").textColor = TextColor::Black;
    binder.refresh();
    EXPECT_EQ(help->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
}

// A text field the user cannot type in shows the start of a text wider than
// itself, and the whole text as its tooltip; open for typing again, it has
// none. A number box keeps the tooltip its window gave it.
TEST(FormBinder, AFieldTheUserCannotTypeInShowsItsTextFromTheStart) {
    struct Case {
        const char* name;
        std::function<void(Box&, QLineEdit&)> close;
    };
    const std::vector<Case> cases{
        {"locked", [](Box& b, QLineEdit&) { b.locked = true; }},
        {"disabled", [](Box& b, QLineEdit&) { b.enabled = false; }},
        {"passed over by the focus", [](Box&, QLineEdit& e) { e.setFocusPolicy(Qt::NoFocus); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlRegistry controls{{declared("txtDescDoc", ControlKind::TextField)}};
        BoxStore boxes{std::map<int, Box>{{1, Box{}}}};
        QWidget root;
        auto* field = addNamed<FilteredLineEdit>(root, "txtDescDoc");
        field->setFixedWidth(60);
        auto* box = addNamed<FilteredLineEdit>(root, "TxtValor_1");
        box->setToolTip("Casilla 1");
        c.close(controls.field("txtDescDoc"), *field);
        FormBinder binder(root, &boxes, &controls);
        root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

        controls.setFieldText("txtDescDoc", "DOC. NACIONAL DE IDENTIDAD");
        boxes.setText(1, "1500");
        binder.refresh();
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_EQ(field->toolTip(), "DOC. NACIONAL DE IDENTIDAD");
        EXPECT_EQ(box->toolTip(), "Casilla 1");

        Box& open = controls.field("txtDescDoc");
        open.locked = false;
        open.enabled = true;
        field->setFocusPolicy(Qt::StrongFocus);
        binder.refresh();
        EXPECT_EQ(field->toolTip(), "");
    }
}

TEST(FormBinder, OnlyAControlsNameTwiceIsReported) {
    BoxStore boxes{std::map<int, Box>{{1, Box{}}}};
    ControlRegistry controls{
        {declared("SSTabA", ControlKind::Tabs), declared("SSTabB", ControlKind::Tabs)}};
    QWidget root;
    auto* layout = new QVBoxLayout(&root); // owned by the window
    for (const char* name : {"SSTabA", "SSTabB"}) {
        auto* tabs = new QTabWidget(&root); // its tab bar names its own scroll buttons
        tabs->setObjectName(name);
        tabs->addTab(new QWidget, "Uno"); // owned by the tab control
        layout->addWidget(tabs);
    }
    for (int i = 0; i < 2; ++i) {
        auto* edit = new FilteredLineEdit(&root);
        edit->setObjectName("TxtValor_1");
        layout->addWidget(edit);
    }
    FormBinder binder(root, &boxes, &controls);
    EXPECT_EQ(binder.unknownWidgets(), QStringList{"TxtValor_1 (twice)"});
    EXPECT_TRUE(binder.unboundNames().isEmpty());
}

} // namespace

namespace {

// A window with the grid "grdT" over the list of the codes A, B and C,
// read before the window is bound (its first row current).
struct GridWindow {
    test::TempDatabase database{test::TempDatabase::Tables::None};
    QueryTableModel list;
    QWidget root;
    QVBoxLayout* layout = new QVBoxLayout(&root); // owned by the window
    QTableView* grid = new QTableView(&root);     // owned by the window

    GridWindow() {
        database.db().executeScript("CREATE TABLE T (CODIGO TEXT);"
                                    "INSERT INTO T VALUES ('A'), ('B'), ('C');");
        list.setColumns({{"CODIGO", "Código", {}, {}}});
        grid->setObjectName("grdT");
        grid->setModel(&list);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout->addWidget(grid);
        list.load(database.db(), "SELECT * FROM T ORDER BY CODIGO");
    }
};

TEST(FormBinder, AGridsRowMovesDoubleClicksAndKeyFiltersReachTheirHandlers) {
    ControlRegistry controls{
        {declared("grdT", ControlKind::Grid), declared("txtDigits", ControlKind::TextField)}};
    GridWindow window;
    QueryTableModel& list = window.list;
    QWidget& root = window.root;
    QTableView* grid = window.grid;
    auto* digits = new FilteredLineEdit(&root); // owned by the window
    digits->setObjectName("txtDigits");
    window.layout->addWidget(digits);

    QStringList events;
    controls.setHandler("grdT", ControlEvent::RowChange,
                        [&] { events << "row " + QString::number(list.currentRow()); });
    controls.setHandler("grdT", ControlEvent::DoubleClick, [&] { events << "double"; });
    controls.setKeyFilter("txtDigits", [](int key) { return key >= '0' && key <= '9' ? key : 0; });
    FormBinder binder(root, nullptr, &controls);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

    // The rules move the current row: the grid follows and no handler runs.
    list.setCurrentRow(1);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(events.isEmpty());

    // The user moves it with a key: the list follows, then the handler runs.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(events, QStringList{"row 2"});
    const QRect cell = grid->visualRect(list.index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(events.last(), "double");

    digits->setFocus();
    QTest::keyClicks(digits, "a1b2");
    EXPECT_EQ(digits->text(), "12");
    EXPECT_EQ(controls.text("txtDigits"), "12");
    QTest::keyClick(digits, Qt::Key_Return); // Enter moves on, filtered or not
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), digits);

    // A control the rules ask to focus takes the focus once written.
    controls.requestFocus("grdT");
    binder.refresh();
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // A text field taking and losing the focus raises its handlers, and what
    // they write comes back to the field.
    QCoreApplication::processEvents(); // the focus the grid took above
    events.clear();
    controls.setHandler("txtDigits", ControlEvent::GotFocus, [&] {
        events << "got";
        controls.setFieldText("txtDigits", "1234");
    });
    controls.setHandler("txtDigits", ControlEvent::LostFocus, [&] {
        events << "lost";
        controls.setFieldText("txtDigits", "1,234");
    });
    digits->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(digits->text(), "1234");
    grid->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"got", "lost"}));
    EXPECT_EQ(digits->text(), "1,234");
}

TEST(FormBinder, AGridHighlightsExactlyTheListsCurrentRowAndNoneWhenItHasNone) {
    ControlRegistry controls{{declared("grdT", ControlKind::Grid)}};
    GridWindow window;
    QueryTableModel& list = window.list;
    QTableView& grid = *window.grid;
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList events;
    controls.setHandler("grdT", ControlEvent::RowChange,
                        [&] { events << "row " + QString::number(list.currentRow()); });
    FormBinder binder(window.root, nullptr, &controls);
    window.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.root));
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{0});

    // The rules move the current row, then leave none current: the grid
    // highlights that row, then none, and the focus coming to the grid
    // chooses none either.
    list.setCurrentRow(1);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{1});
    list.setCurrentRow(-1);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{});
    grid.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{});
    EXPECT_TRUE(events.isEmpty());

    // The user clicks a row, then takes it away with a control-click.
    test::clickRow(grid, 2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{2});
    test::clickRow(grid, 2, Qt::ControlModifier);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{});
    EXPECT_EQ(events, (QStringList{"row 2", "row -1"}));

    // Read again, the list shows its first row, highlighted.
    list.refresh(window.database.db());
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(test::highlightedRows(grid), std::vector<int>{0});
}

} // namespace

namespace {

// Enter in a field whose own rule sends the focus elsewhere lands there, not
// one field further; elsewhere Enter still moves on by one.
TEST(FormBinder, EnterThatARuleTurnsElsewhereQueuesNoTab) {
    ControlRegistry controls{
        {declared("txtA", ControlKind::TextField), declared("txtB", ControlKind::TextField),
         declared("txtC", ControlKind::TextField), declared("txtD", ControlKind::TextField)}};
    QWidget root;
    auto* layout = new QVBoxLayout(&root); // owned by the window
    std::map<QString, FilteredLineEdit*> fields;
    for (const char* name : {"txtA", "txtB", "txtC", "txtD"}) {
        auto* field = new FilteredLineEdit(&root); // owned by the window
        field->setObjectName(name);
        layout->addWidget(field);
        fields[name] = field;
    }
    controls.setKeyFilter("txtA", [&controls](int key) {
        if (key == 13) {
            controls.requestFocus("txtC");
        }
        return 0;
    });
    FormBinder binder(root, nullptr, &controls);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));

    fields["txtA"]->setFocus();
    QTest::keyClick(fields["txtA"], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields["txtC"]);
    QTest::keyClick(fields["txtC"], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), fields["txtD"]);
}

} // namespace

namespace {

// Two fields and a button; leaving the first logs its text and wraps it in
// parentheses, the button logs the first field's text.
struct LeavingWindow {
    ControlRegistry controls{{declared("txtA", ControlKind::TextField),
                              declared("txtB", ControlKind::TextField),
                              declared("cmdOk", ControlKind::Button, "&Aceptar")}};
    QWidget root;
    FilteredLineEdit* a = add<FilteredLineEdit>("txtA");
    FilteredLineEdit* b = add<FilteredLineEdit>("txtB");
    QPushButton* ok = add<QPushButton>("cmdOk");
    QStringList log;
    std::unique_ptr<FormBinder> binder;

    template <typename W> W* add(const char* name) { return addNamed<W>(root, name); }

    // Shows the window with the focus in the first field.
    void show() {
        ok->setText("&Aceptar");
        controls.setHandler("txtA", ControlEvent::LostFocus, [this] {
            log << "leave " + controls.field("txtA").text;
            controls.setFieldText("txtA", "(" + controls.field("txtA").text + ")");
        });
        controls.setHandler("cmdOk", ControlEvent::Click,
                            [this] { log << "click " + controls.field("txtA").text; });
        binder = std::make_unique<FormBinder>(root, nullptr, &controls);
        root.show();
        root.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
        focus(a);
    }

    static void focus(QWidget* field) {
        field->setFocus();
        QCoreApplication::processEvents();
    }
};

// A command reached before the event loop has run a field's leave step (a
// click whose press and release come together, an accelerator that clicks
// without taking the focus, the window's close box) runs that step first, and
// the step runs once for one leaving.
TEST(FormBinder, ACommandFinishesTheLeaveStepOfTheFieldFirstAndOnce) {
    enum class Reach { Click, Accelerator, WindowCommand };
    struct Case {
        const char* name;
        Reach reach;
    };
    const std::vector<Case> cases{{"a mouse click", Reach::Click},
                                  {"its accelerator", Reach::Accelerator},
                                  {"a command of the window", Reach::WindowCommand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeavingWindow w;
        w.show();
        QTest::keyClicks(w.a, "15");
        switch (c.reach) {
        case Reach::Click:
            QTest::mouseClick(w.ok, Qt::LeftButton);
            break;
        case Reach::Accelerator:
            QTest::keyClick(w.a, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(300); // the button's pressed look before its click
            break;
        case Reach::WindowCommand:
            w.binder->command([&w] { w.controls.raise("cmdOk", ControlEvent::Click); });
            break;
        }
        EXPECT_EQ(w.log, (QStringList{"leave 15", "click (15)"}));
        EXPECT_EQ(w.a->text(), "(15)");
        // The focus leaving afterwards does not run the step again.
        LeavingWindow::focus(w.b);
        EXPECT_EQ(w.log.size(), 2);

        // The next leaving runs it again.
        w.log.clear();
        LeavingWindow::focus(w.a);
        LeavingWindow::focus(w.b);
        EXPECT_EQ(w.log, QStringList{"leave (15)"});
    }
}

// A field typed in again after its leave step ran ahead of a command leaves
// again when the focus goes.
TEST(FormBinder, AFieldTypedInAgainAfterAnEarlyLeaveLeavesAgain) {
    LeavingWindow w;
    w.show();
    QTest::keyClicks(w.a, "1");
    w.binder->command([] {});
    QTest::keyClicks(w.a, "2");
    LeavingWindow::focus(w.b);
    EXPECT_EQ(w.log, (QStringList{"leave 1", "leave (1)2"}));
}

} // namespace
