/*
 * Builds page 2 of the return as one scrolling panel. A centred column holds the form number, the
 * name and identification header, the computation grid, the refund question, the declaration, the
 * signature and preparer blocks and the payment text. The field binder makes each bound control
 * and calls applyRules on it, so widths, focus highlight, scroll-into-view and Enter-as-Tab are
 * all set in one place. Each accepted grid edit goes to the tax engine. The record's reset and
 * replace signals reload the controls. The screen's own event filter handles Enter in the
 * preparer's date and in the last field; Enter in the last field scrolls to the top and emits
 * leftLastField.
 */
#include "gui/screens/Page2Screen.h"
#include "gui/widgets/ScreenParts.h"

#include "engine/ComputationLayout.h"
#include "engine/TaxEngine.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/FormBarcodePicture.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/SheetView.h"
#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "print/FormIdNumber.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

// Room the controls keep around their text, in pixels.
constexpr int CellMargin = 8;
// The grid's font against the page's: the grid keeps its widths in
// characters, and at this size all three columns fit a 640-pixel window.
constexpr double GridFontScale = 0.9;
// The form's widest extent against the grid's width.
constexpr double FormWidthScale = 1.2;
// The form takes the room of a wider window before the margins beside it.
constexpr int FormStretch = 100;
// The height of the heading row, in text lines, given to setRowLines below.
constexpr int HeadingLines = 5;
// Text boxes are at least this many characters wide; wider ones stretch.
constexpr int ShortestField = 12;

QString declarationText()
{
    return QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                          "knowledge, it is correct. Declaration of paid preparer is based on the information "
                          "available to the preparer.");
}

// Built at each call rather than held as a constant, because it splices in the program year from
// Edition.
QString paymentText()
{
    return QStringLiteral("Make check or money order payable to the DC Treasurer.  Include your FEIN or SSN, "
                          "\"FP-31\" and the tax year ") +
           Edition::programYearText() +
           QStringLiteral(" on your payment.  Mail this return and payment voucher FP-31P with payment to: Office of "
                          "Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.  If this return does not "
                          "require a payment, mail the return to: Office of Tax and Revenue, PO Box 96144, "
                          "Washington, DC 20090-6144.");
}

// The framed box beside a signature block ("PLEASE SIGN HERE").
QLabel* sideBox(const QString& text)
{
    QLabel* box = boldLabel(text);
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    // The width fits the word "Preparer" plus a margin on each side, so the longer captions wrap
    // onto several lines inside the box instead of widening it.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("Preparer")) + 2 * CellMargin);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return box;
}

// A line to sign on.
QFrame* signatureLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // Keeps at least 120 pixels for the line, whatever room the other columns of the block take.
    line->setMinimumWidth(120);
    return line;
}

// The grid of lines 1 to 17: the texts of column 1 and row 1, the formats,
// colours and locks of every cell, and its keys.
SheetLayout computationSheetLayout()
{
    namespace Layout = ComputationLayout;
    // Rows and columns here count from 1. Row 1 and column 1 are set as fixed, and they are the
    // only cells that get label text in the loop below.
    SheetLayout layout(Layout::Rows, Layout::Columns);
    layout.setFixedRows(1);
    layout.setFixedColumns(1);
    for (int column = 1; column <= Layout::Columns; ++column)
        layout.setColumnWidth(column, Layout::columnWidth(column));
    for (int row = 1; row <= Layout::Rows; ++row) {
        for (int column = 1; column <= Layout::Columns; ++column) {
            const Layout::CellInfo info = Layout::cell(row, column);
            const CellRange cell = CellRange::cell(row, column);
            layout.setFormat(cell, info.format);
            // The shade, the lock and the highlight all come from the layout's cell info. Only
            // cells that can be entered are highlighted, and every other cell is locked.
            layout.setBackground(cell, GridColours::ofShade(info.shade));
            layout.setLocked(cell, !info.editable);
            if (info.editable)
                layout.setHighlighted(cell);
            // Only the heading row and the description column get fixed labels; the other cells
            // show the values of the sheet that buildGrid attaches.
            if (row == Headings || column == ComputationColumn::Description)
                layout.setLabel(row, column, Layout::fixedText(row, column));
        }
    }
    // Column B's heading wraps to five lines in its narrow column.
    layout.setRowLines(Headings, HeadingLines);
    // Space empties an amount instead of typing a blank, except where
    // column B holds no amount of the preparer's.
    layout.setSpaceClears(CellRange::block(Line1, A, Line4, A));
    layout.setSpaceClears(CellRange::block(Line1, B, Line4, B));
    layout.setSpaceClears(CellRange::cell(Line6, B));
    layout.setSpaceClears(CellRange::block(Line8, B, Line17, B));
    EnterRule enter;
    enter.move = EnterRule::Move::Down;
    enter.downWrapsToNextColumn = true;
    enter.lastCell = {Line17, B};
    layout.setEnterRule(enter);
    return layout;
}

// True only for a key press of Return on the main keyboard or Enter on the keypad. Key releases
// and all other events give false, so the event filter lets them pass.
bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

Page2Screen::Page2Screen(ClientReturn& clientReturn, TaxEngine& engine, const PreparerProfile& profile, Interaction& ui,
                         QWidget* parent)
    : QWidget(parent), m_return(clientReturn), m_engine(engine), m_profile(profile), m_ui(ui),
      m_fields(clientReturn, [this](Field field, QWidget* control) { applyRules(field, control); })
{
    setObjectName(QStringLiteral("frmPage2"));
    // m_area must exist before buildPanel runs, because applyRules, called as the binder makes
    // each control, ties scroll-into-view to this area.
    m_area = new QScrollArea;
    m_area->setWidgetResizable(true);
    m_area->setWidget(buildPanel());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);

    // Both calls look up controls and the button that buildPanel made, so they must come after it.
    orderTabs();
    applyEntryRules();
    ChangeWatch::of(m_return).watchScreen(this);
    // A reset leaves the identification blank, while a replaced record shows its page 1
    // identification at once.
    connect(&m_return, &ClientReturn::resetDone, this, &Page2Screen::onResetDone);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, [this] {
        reload();
        showIdentification();
    });
    // Fills every control and the grid from the record as it stands when the screen is built.
    reload();
}

Page2Screen::~Page2Screen()
{
    // The grid outlives this part of the screen and reports the focus it
    // loses while the base destructor deletes it.
    m_grid->disconnect(this);
}

// buildGrid must run before the maximum width is set at the end, because that width is read from
// the grid's fixed size. For example, a grid 600 pixels wide lets the form grow to 720.
QWidget* Page2Screen::buildPanel()
{
    // The form is a column about as wide as the grid, centred when the
    // window is wider, as the page lies on the desk.
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* formId = boldLabel(framedFormIdNumber(FormPage::ReturnPage2));
    formId->setObjectName(QStringLiteral("lblFormId"));
    layout->addWidget(new FormBarcodePicture(FormPage::ReturnPage2), 0, Qt::AlignRight);
    layout->addWidget(formId, 0, Qt::AlignRight);
    layout->addWidget(buildHeader());
    // Left alignment keeps the grid at its fixed size instead of letting the layout stretch it.
    layout->addWidget(buildGrid(), 0, Qt::AlignLeft);
    layout->addWidget(buildRefundQuestion());
    layout->addWidget(wrappedLabel(declarationText()));
    layout->addWidget(buildSignatureBlock());
    layout->addWidget(buildPreparerBlock());
    QLabel* payment = wrappedLabel(paymentText());
    payment->setObjectName(QStringLiteral("lblPayment"));
    layout->addWidget(payment);
    layout->addStretch();
    form->setMaximumWidth(qRound(m_grid->width() * FormWidthScale));

    // The stretches split the spare width 1 : 100 : 1, so the form takes almost all of it until it
    // reaches its maximum width; after that, the two side stretches share the rest equally and the
    // form stays centred.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("page2Panel"));
    auto* centred = new QHBoxLayout(panel);
    centred->addStretch(1);
    centred->addWidget(form, FormStretch);
    centred->addStretch(1);
    return panel;
}

// The name field takes the spare width. The identification label is read-only and is filled by
// showIdentification from page 1.
QWidget* Page2Screen::buildHeader()
{
    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* name = m_fields.text(Field::Page2_txtTaxPayerName);
    auto* nameLabel = new QLabel(QStringLiteral("Business Name:"));
    nameLabel->setBuddy(name);
    m_identification = new QLabel;
    m_identification->setObjectName(QStringLiteral("lblFEIN_SSN"));
    // Wide enough for nine digit characters plus a margin, so the label does not shrink while it
    // is empty.
    m_identification->setMinimumWidth(m_identification->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) +
                                      CellMargin);
    layout->addWidget(nameLabel);
    layout->addWidget(name, 1);
    layout->addSpacing(CellMargin);
    layout->addWidget(new QLabel(QStringLiteral("FEIN or SSN:")));
    layout->addWidget(m_identification);
    return header;
}

QWidget* Page2Screen::buildGrid()
{
    m_grid = new SheetView;
    m_grid->setObjectName(QStringLiteral("grdComputationOfPPT"));
    // The font is scaled first; the layout and the sheet are set after it, and the fixed size
    // below is read from the header lengths once all three are in place.
    QFont font = m_grid->font();
    font.setPointSizeF(font.pointSizeF() * GridFontScale);
    m_grid->setFont(font);
    m_grid->setSheetLayout(computationSheetLayout());
    m_grid->setSheet(&m_return.fields().grdComputationOfPPT);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * m_grid->frameWidth();
    // The size is the sum of all header sections plus the frame on both sides. For example,
    // sections totalling 560 pixels with a 1-pixel frame give a width of 562. With both scroll
    // bars off, the grid never scrolls itself; the outer area scrolls instead.
    m_grid->setFixedSize(m_grid->horizontalHeader()->length() + frame, m_grid->verticalHeader()->length() + frame);
    // The old text is dropped; only the cell and its new text go on to the engine.
    connect(m_grid, &SheetView::cellChanged, this, [this](int row, int column, const QString&, const QString& newText) {
        onCellChanged(row, column, newText);
    });
    connect(m_grid, &SheetView::focusEntered, this, &Page2Screen::onGridFocusEntered);
    // The page follows the active cell, as it follows a field.
    connect(m_grid, &SheetView::activeCellMoved, this, [this](int, int, int row, int column) {
        // The grid's rows and columns count from 1 but model indices count from 0, hence the minus
        // ones. visualRect is in viewport coordinates, so it is shifted by the viewport's offset
        // inside the grid before scrollIntoView gets it.
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row - 1, column - 1));
        scrollIntoView(m_area, m_grid, cell.translated(m_grid->viewport()->mapTo(m_grid, QPoint(0, 0))));
    });
    connect(m_grid, &SheetView::focusLeft, this, &Page2Screen::onGridFocusLeft);
    return m_grid;
}

QWidget* Page2Screen::buildRefundQuestion()
{
    auto* question = new QWidget;
    auto* layout = new QHBoxLayout(question);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Will this refund go to an account outside of the US?")));
    // The pair excludes itself by hand, so that neither answer need be given.
    for (const auto& [field, caption] :
         {std::pair{Field::Page2_rdoOutSideUSYes, "Yes"}, std::pair{Field::Page2_rdoOutSideUSNo, "No"}}) {
        // The caption is plain Latin-1 text made into a QString. The binder ties the button to its
        // field.
        QRadioButton* button = m_fields.option(field, QString::fromLatin1(caption));
        button->setAutoExclusive(false);
        // A click on an unchecked button toggles it on, and a click on a checked one toggles it
        // off. chooseOption then checks the clicked button either way, so a click always leaves it
        // checked and its partner unchecked. Only the starting state can have neither checked.
        connect(button, &QRadioButton::clicked, this, [this, field] { chooseOption(field); });
        layout->addWidget(button);
    }
    layout->addWidget(new QLabel(QStringLiteral("See instructions")));
    layout->addStretch();
    return question;
}

// Row 0 holds the signature line and the entry fields, and row 1 holds their captions. Only column
// 0, the signature line, stretches.
QWidget* Page2Screen::buildSignatureBlock()
{
    auto* block = new QWidget;
    auto* outer = new QHBoxLayout(block);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sideBox(QStringLiteral("PLEASE SIGN HERE")));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->addWidget(signatureLine(), 0, 0, Qt::AlignBottom);
    grid->addWidget(m_fields.text(Field::Page2_txtTitle), 0, 1);
    grid->addWidget(m_fields.masked(Field::Page2_mskOwnerDate), 0, 2);
    grid->addWidget(m_fields.masked(Field::Page2_mskDayTimePhone), 0, 3);
    grid->addWidget(wrappedLabel(QStringLiteral("Officer's or Owner's Signature")), 1, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Title")), 1, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Date")), 1, 2, Qt::AlignTop);
    grid->addWidget(wrappedLabel(QStringLiteral("Telephone Number of Person to Contact")), 1, 3, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    outer->addLayout(grid, 1);
    return block;
}

// Rows 0 to 5 are seen on screen: the signature, date and PTIN, the firm name and address, then
// the phone and the button, each with captions under it. Rows 6 and 7 hold the hidden FEIN and
// SSN.
QWidget* Page2Screen::buildPreparerBlock()
{
    auto* block = new QWidget;
    auto* outer = new QHBoxLayout(block);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(sideBox(QStringLiteral("PAID Preparer ONLY")));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->addWidget(signatureLine(), 0, 0, Qt::AlignBottom);
    grid->addWidget(m_fields.masked(Field::Page2_mskPreparerDate), 0, 1);
    grid->addWidget(m_fields.text(Field::Page2_txtPreparerPTIN), 0, 2);
    grid->addWidget(wrappedLabel(QStringLiteral("Preparer's Signature (If other than taxpayer)")), 1, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Date")), 1, 1, Qt::AlignTop);
    grid->addWidget(wrappedLabel(QStringLiteral("Preparer\u2019s FEIN, SSN or PTIN")), 1, 2, Qt::AlignTop);
    grid->addWidget(m_fields.text(Field::Page2_txtFirmName), 2, 0);
    grid->addWidget(m_fields.text(Field::Page2_txtAddress), 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Firm Name")), 3, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Firm Address")), 3, 1, 1, 2, Qt::AlignTop);
    grid->addWidget(m_fields.masked(Field::Page2_mskDayTimePhonePreparer), 4, 0, Qt::AlignLeft);
    m_getPreparer = new QPushButton(QStringLiteral("Get Preparer's Information"));
    m_getPreparer->setObjectName(QStringLiteral("cmdGetPreparerInfo"));
    connect(m_getPreparer, &QPushButton::clicked, this, &Page2Screen::copyPreparerInformation);
    grid->addWidget(m_getPreparer, 4, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Preparer's Telephone Number")), 5, 0, Qt::AlignTop);
    // Filled by "Get Preparer's Information", saved and printed, never shown.
    const std::pair<Field, const char*> hidden[] = {{Field::Page2_mskPreparerFEIN, "Preparer's FEIN"},
                                                    {Field::Page2_mskPreparerSSN, "Preparer's SSN"}};
    // The hidden rows start below the phone caption in row 5, one row each.
    int row = 6;
    for (const auto& [field, caption] : hidden) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        MaskedEdit* edit = m_fields.masked(field);
        label->hide();
        edit->hide();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->setColumnStretch(0, 1);
    outer->addLayout(grid, 1);
    return block;
}

void Page2Screen::applyRules(Field field, QWidget* control)
{
    if (auto* masked = qobject_cast<MaskedEdit*>(control)) {
        // A masked edit is as wide as its empty mask plus three margins, whatever its field's
        // limit.
        masked->setFixedWidth(masked->fontMetrics().horizontalAdvance(Masks::emptyText(masked->mask())) +
                              3 * CellMargin);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Plain text boxes are as wide as the field's limit in average characters, but never more
        // than 12 characters in this minimum. For example, at 7 pixels a character, a limit of 40
        // gives 7 × 12 + 8 = 92 pixels and a limit of 5 gives 43.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(fieldDef(field).limit, ShortestField) +
                              CellMargin);
    }
    applyFocusHighlight(control);
    applyScrollIntoView(control, m_area);
    // The preparer's date and the last field have Enter actions of their own.
    if (field != Field::Page2_mskPreparerDate && field != Field::Page2_mskDayTimePhonePreparer)
        applyEnterAsTab(control);
}

// The Tab order; without it, the preparer's phone, made before "Get
// Preparer's Information", would come before the button.
void Page2Screen::orderTabs()
{
    const QList<QWidget*> order = {
        control<QWidget>(Field::Page2_txtTaxPayerName),
        m_grid,
        control<QWidget>(Field::Page2_rdoOutSideUSYes),
        control<QWidget>(Field::Page2_rdoOutSideUSNo),
        control<QWidget>(Field::Page2_txtTitle),
        control<QWidget>(Field::Page2_mskOwnerDate),
        control<QWidget>(Field::Page2_mskDayTimePhone),
        control<QWidget>(Field::Page2_mskPreparerDate),
        control<QWidget>(Field::Page2_txtPreparerPTIN),
        control<QWidget>(Field::Page2_txtFirmName),
        control<QWidget>(Field::Page2_txtAddress),
        m_getPreparer,
        control<QWidget>(Field::Page2_mskDayTimePhonePreparer),
    };
    // Each call links one pair, so the chain runs from the business name through the grid and the
    // button to the preparer's phone. The two hidden fields are left out of it.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Page2Screen::applyEntryRules()
{
    auto* preparerDate = control<MaskedEdit>(Field::Page2_mskPreparerDate);
    // The button is not made by the binder, so it does not get applyRules and needs its own
    // scroll-into-view here.
    applyScrollIntoView(m_getPreparer, m_area);
    applyDateCheckOnLeave(control<MaskedEdit>(Field::Page2_mskOwnerDate), m_ui);
    applyDateCheckOnLeave(preparerDate, m_ui);
    // The preparer's date and the last field get no Enter-as-Tab in applyRules, so this filter is
    // what sees Enter there. The name is watched for FocusIn only.
    preparerDate->installEventFilter(this);
    control<QWidget>(Field::Page2_mskDayTimePhonePreparer)->installEventFilter(this);
    control<QWidget>(Field::Page2_txtTaxPayerName)->installEventFilter(this);
}

void Page2Screen::reload()
{
    // The grid is bound straight to its sheet, not through the binder, so it must be reloaded as
    // well.
    m_fields.reload();
    m_grid->reload();
}

void Page2Screen::refreshFromPage1()
{
    m_fields.follow(Field::Page2_txtTaxPayerName, m_return.fields().text(Field::Page1_txtName));
    showIdentification();
}

void Page2Screen::showIdentification()
{
    // Reads page 1's current value at each call. Nothing keeps the label in step, so focusing the
    // name field, refreshFromPage1 and a replaced record are what refresh it.
    m_identification->setText(m_return.fields().text(Field::Page1_TaxpayerIDNo));
}

void Page2Screen::focusFirstField()
{
    control<QWidget>(Field::Page2_txtTaxPayerName)->setFocus(Qt::OtherFocusReason);
}

void Page2Screen::scrollToTop()
{
    m_area->verticalScrollBar()->setValue(0);
    m_area->horizontalScrollBar()->setValue(0);
}

void Page2Screen::copyPreparerInformation()
{
    // Each profile value goes into its field through the binder. The FEIN and SSN go into the
    // hidden fields, which are saved and printed but never seen.
    m_fields.copy(Field::Page2_txtFirmName, m_profile.value(PreparerProfile::Company));
    m_fields.copy(Field::Page2_txtAddress, m_profile.value(PreparerProfile::CityStateZip));
    m_fields.copy(Field::Page2_mskDayTimePhonePreparer, m_profile.value(PreparerProfile::Phone));
    m_fields.copy(Field::Page2_txtPreparerPTIN, m_profile.value(PreparerProfile::Ptin));
    m_fields.copy(Field::Page2_mskPreparerSSN, m_profile.value(PreparerProfile::Ssn));
    m_fields.copy(Field::Page2_mskPreparerFEIN, m_profile.value(PreparerProfile::Fein));
}

void Page2Screen::chooseOption(Field chosen)
{
    // setChecked sends no clicked signal, so unchecking the other button does not run chooseOption
    // again.
    for (const Field field : {Field::Page2_rdoOutSideUSYes, Field::Page2_rdoOutSideUSNo})
        control<QRadioButton>(field)->setChecked(field == chosen);
}

void Page2Screen::onCellChanged(int row, int column, const QString& newText)
{
    // Row and column are the grid's 1-based numbers, passed on as they come.
    m_engine.onComputationCellEdited(row, column, newText);
}

void Page2Screen::onGridFocusEntered()
{
    const GridCell cell = m_grid->activeCell();
    if (!cell.isValid() || cell.row == Headings || cell.column == ComputationColumn::Description)
        m_grid->setActiveCell(Line1, A);
    scrollIntoView(m_area, m_grid);
}

void Page2Screen::onGridFocusLeft()
{
    m_grid->setActiveCell(Line1, A);
}

void Page2Screen::onResetDone()
{
    // After reload, the identification is cleared rather than read again, and the grid and the
    // panel go back to their start.
    reload();
    m_identification->clear();
    m_grid->setActiveCell(Line1, A);
    scrollToTop();
}

bool Page2Screen::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the name field refreshes the identification. The event is not an Enter press, so
    // the checks below let it through.
    if (event->type() == QEvent::FocusIn && watched == control<QWidget>(Field::Page2_txtTaxPayerName))
        showIdentification();
    if (!isEnterPress(event))
        return false;
    if (auto* date = control<MaskedEdit>(Field::Page2_mskPreparerDate); watched == date) {
        // A date that fails the check keeps the focus, emptied.
        if (ValidateDateField(date, m_ui))
            moveToNextField(date);
        // Returning true keeps Enter from reaching the date edit, whether or not the date passed.
        return true;
    }
    if (watched == control<QWidget>(Field::Page2_mskDayTimePhonePreparer)) {
        leaveLastField();
        return true;
    }
    // Enter in the name field, and every other event, goes on to its widget as usual.
    return false;
}

void Page2Screen::leaveLastField()
{
    // Scrolling first means the page is already back at its top when whoever listens to the signal
    // changes tabs.
    scrollToTop();
    Q_EMIT leftLastField();
}
