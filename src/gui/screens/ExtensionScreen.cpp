/*
 * Builds the FP-129A extension worksheet screen: a width-capped panel, centered in a scroll area,
 * stacks the estimated-cost grid, an instructions pane, the return marks, identification, address,
 * signature and preparer blocks, and the payment text. Every form control is made through
 * m_fields, whose callback applyRules gives it its look, Enter handling and scroll-into-view and
 * appends it to m_tabOrder, so the focus chain follows build order. Values live in the
 * ClientReturn; reload pushes them into the controls and the grid after a reset or a field
 * replacement. Two buttons copy page 1 identity and address, or the preparer profile, into the
 * extension fields.
 */
#include "gui/screens/ExtensionScreen.h"
#include "gui/widgets/FormBarcodePicture.h"
#include "gui/widgets/ScreenParts.h"

#include "engine/ExtensionWorksheet.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/SheetView.h"
#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "print/FormIdNumber.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <array>

namespace {

using namespace EstimatedCostCells;

// The widest the form grows when the window is large.
constexpr int FormMaximumWidth = 760;
// Fixed height of the instructions pane; longer text scrolls inside it rather than stretching the
// page.
constexpr int InstructionsHeight = 220;
// Grid row whose amount column holds a fixed label instead of an entry.
constexpr int Line2Row = 2;

// Edition::ValuationYear as text, used for the July 1 valuation date and the October 31 extension
// date in several captions.
QString valuationYear()
{
    return QString::number(Edition::ValuationYear);
}

QString titleText()
{
    return QStringLiteral("Form FP-129A Extension of Time to File a DC Personal Property Tax Return Worksheet");
}

QString taxYearText()
{
    // The runs of spaces spread the three parts across the boxed caption this text fills.
    return QStringLiteral("Tax year beginning July 1, ") + valuationYear() +
           QStringLiteral("       and ending June 30, ") + Edition::programYearText() +
           QStringLiteral("       Due Date: July 31, ") + valuationYear() + QStringLiteral(" OFFICIAL USE");
}

QString requestText()
{
    return QStringLiteral("Request for a 3-month extension until October 31, ") + valuationYear() +
           QStringLiteral("  Amount submitted with this form (see Line 3 above).");
}

QString paymentText()
{
    return QStringLiteral("Make check or money order payable to the DC Treasurer.  Include your FEIN/SSN, "
                          "\"FP-129A\" and tax year ") +
           Edition::programYearText() +
           QStringLiteral(" on your payment.  Mail this form and payment to:  Office of Tax and Revenue, PO Box "
                          "96196, Washington, DC 20090-6196.");
}

QString returnChoiceHeading()
{
    return QStringLiteral("1.  A 3-month extension until October 31, ") + valuationYear() +
           QStringLiteral(", is requested to file the following DC return or report (check one):");
}

QString declarationText()
{
    return QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                          "knowledge, it is correct. Declaration of paid preparer is based on the information "
                          "available to the preparer.");
}

// The instructions beside the worksheet: a title block, the rules in bold,
// the steps as bullets.
QString instructionsHtml()
{
    // Each item is read as Latin-1 and HTML-escaped, so its quotes and apostrophes appear
    // literally.
    const auto bullets = [](std::initializer_list<const char*> items) -> QString {
        QString html = QStringLiteral("<ul>");
        for (const char* item : items)
            html += QStringLiteral("<li>") + QString::fromLatin1(item).toHtmlEscaped() + QStringLiteral("</li>");
        return html + QStringLiteral("</ul>");
    };
    const auto paragraph = [](const QString& text) -> QString {
        return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
    };
    // The <b> opened here closes only with the final </b>, so everything after the centered title
    // is bold.
    QString html = QStringLiteral("<p align=\"center\">Instructions<br>Form FP-129A<br>Extension of Time to File a DC "
                                  "Personal Property Tax Return<br></p><b>");
    html += paragraph(QStringLiteral(
        "A 3-month extension of time to file will be granted if you properly complete and timely file this FP-129A "
        "form together with full payment of any tax due. If you are granted an extension of time to file you must "
        "attach a copy of this form FP-129A when you actually file your personal property tax return or report. "));
    html += paragraph(QStringLiteral("The request for an extension of time to file must be submitted no later than "
                                     "the due date of the return or report. "));
    html += bullets({"Enter your federal employer identification number (FEIN) or your social security number (SSN)",
                     "Fill in the oval for the indentification number you entered.",
                     "Enter your business name and mailing address.",
                     "Enter the amount you are paying by check or money order (do not send cash).",
                     "Make check or money order payable to the DC Treasurer.",
                     "Write your FEIN or SSN and tax year on your check or money order.",
                     "Staple your payment to the FP-129A form.", "Mail the FP-129 form to the:"});
    // Added unescaped because it carries <br> line breaks; all other text goes through the
    // escaping helpers.
    html += QStringLiteral("<p>Office of Tax and Revenue<br>PO Box 96196<br>Washington, DC 20090-6196</p>");
    html += paragraph(QStringLiteral("Be sure to sign and date this form."));
    html += paragraph(QStringLiteral("Notes: "));
    // The web address is joined to the sentence before escaping, so the whole note is escaped as
    // one string.
    html += QStringLiteral("<ul><li>") +
            QString(QStringLiteral("If your liability is $5,000 or greater, you must pay electronically. Visit ") +
                    Edition::taxAuthorityWebAddress() + QStringLiteral(" for instructions. "))
                .toHtmlEscaped() +
            QStringLiteral("</li></ul>");
    html += bullets({"For electronic filers, in order to comply with the banking rules, you will be asked the question "
                     "'Will the funds for this payment come from an account outside of the United States?' If the "
                     "answer is yes, you will be required to pay by money order (US dollars) or credit card. Please "
                     "notify this agency if your response changes in the future."});
    return html + QStringLiteral("</b>");
}

// grdEstimatedCost: line 1 entered, the rate and line 3 grey and locked.
SheetLayout worksheetLayout()
{
    using namespace ExtensionWorksheet;
    SheetLayout layout(Rows, Columns);
    for (int column = 1; column <= Columns; ++column)
        layout.setColumnWidth(column, columnWidth(column));
    layout.setLocked(CellRange::all(), true);
    layout.setBackground(CellRange::all(), GridColours::Grey);
    for (int row = 1; row <= Rows; ++row)
        layout.setLabel(row, 1, fixedText(row, 1));
    layout.setLabel(Line2Row, AmountColumn, fixedText(Line2Row, AmountColumn));
    layout.setFormat(CellRange::cell(Line1Row, AmountColumn), CellFormat::wholeDollars(999'999'999));
    layout.setFormat(CellRange::cell(Line3Row, AmountColumn), CellFormat::wholeDollars(99'999'999));
    const CellRange line1 = CellRange::cell(Line1Row, AmountColumn);
    layout.setLocked(line1, false);
    layout.setBackground(line1, GridColours::White);
    layout.setHighlighted(line1);
    layout.setSpaceClears(line1);
    EnterRule enter;
    enter.move = EnterRule::Move::LeaveGrid;
    layout.setEnterRule(enter);
    return layout;
}

// The framed box beside a signature block ("PLEASE SIGN HERE").
QLabel* sideBox(const QString& text)
{
    // Fixed to the width of the word "Preparer" plus 16 pixels, so both side boxes share one width
    // and their captions wrap word by word. If "Preparer" measures 60 pixels, the box is 76 wide.
    QLabel* box = boldLabel(text);
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::Box);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("Preparer")) + 16);
    return box;
}

QFrame* signatureLine()
{
    // A plain rule marking where a signature is written by hand. No field sits behind it, so
    // nothing is stored or loaded for it.
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMinimumWidth(120);
    return line;
}

bool checksOnX(Field field)
{
    // True for the four return marks and the power-of-attorney box; applyRules passes the result
    // to applyFormFieldLook, and every other field gets false.
    switch (field) {
    case Field::Extension_chkFP31:
    case Field::Extension_chkFP32:
    case Field::Extension_chkFP33:
    case Field::Extension_chkFP34:
    case Field::Extension_chkPowerOfAttorney: return true;
    default: return false;
    }
}

// Same order as the captions in buildReturnChoice, which pairs the two by index.
constexpr Field ReturnChoices[] = {Field::Extension_chkFP31, Field::Extension_chkFP32, Field::Extension_chkFP33,
                                   Field::Extension_chkFP34};

} // namespace

// The m_fields callback reaches applyRules, which uses m_area, so m_area must be created in the
// body before any build call makes a control.
ExtensionScreen::ExtensionScreen(ClientReturn& clientReturn, const PreparerProfile& profile, Interaction& ui,
                                 QWidget* parent)
    : QWidget(parent), m_return(clientReturn), m_profile(profile),
      m_fields(clientReturn, [this](Field field, QWidget* control) { applyRules(field, control); })
{
    setObjectName(QStringLiteral("frmExtension"));
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("scrollExtension"));
    // Resizable content lets the panel follow the viewport width up to FormMaximumWidth, and the
    // horizontal centering keeps a capped panel in the middle of a wider window.
    m_area->setWidgetResizable(true);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_area->setFrameShape(QFrame::NoFrame);
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("panelExtension"));
    m_panel->setMaximumWidth(FormMaximumWidth);
    auto* page = new QVBoxLayout(m_panel);
    QLabel* title = boldLabel(titleText());
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setWordWrap(true);
    page->addWidget(title);
    // The order of these build calls is the tab order, since each control is appended to
    // m_tabOrder as it is made.
    page->addWidget(buildWorksheet());
    page->addWidget(buildInstructions());
    page->addWidget(buildReturnChoice());
    page->addWidget(buildIdentification());
    page->addWidget(buildAddress());
    page->addWidget(buildSignatureBlock());
    page->addWidget(buildPreparerBlock());
    QLabel* payment = wrappedLabel(paymentText());
    payment->setObjectName(QStringLiteral("lblPayment"));
    page->addWidget(payment);
    page->addStretch(1);
    m_area->setWidget(m_panel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_area);

    // Links each entry to the one before it, starting at index 1. Qt's focus movement passes over
    // controls in the chain that are hidden.
    for (size_t i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
    // Both date boxes get the leave-time date check, which is handed ui.
    applyDateCheckOnLeave(control<MaskedEdit>(Field::Extension_mskOwnerDate), ui);
    applyDateCheckOnLeave(control<MaskedEdit>(Field::Extension_mskPreparerDate), ui);
    ChangeWatch::of(m_return).watchScreen(this);
    // A reset returns to the top of the form, while a field replacement only reloads and keeps the
    // scroll position.
    connect(&m_return, &ClientReturn::resetDone, this, [this] {
        reload();
        scrollToTop();
    });
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &ExtensionScreen::reload);
    // The first load and scroll happen here, after every control exists and the signals are
    // connected.
    reload();
    scrollToTop();
}

ExtensionScreen::~ExtensionScreen()
{
    // The worksheet outlives this part of the screen and reports the focus it
    // loses while the base destructor deletes it.
    m_worksheet->disconnect(this);
}

QWidget* ExtensionScreen::buildWorksheet()
{
    m_worksheet = new SheetView;
    m_worksheet->setObjectName(QStringLiteral("grdEstimatedCost"));
    m_worksheet->setSheetLayout(worksheetLayout());
    m_worksheet->setSheet(&m_return.fields().grdEstimatedCost);
    m_worksheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_worksheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_worksheet->setActiveCell(Line1Row, AmountColumn);
    // Fixed to the header lengths plus the frame on both sides, so with scroll bars off the whole
    // grid shows. Headers of 300 by 60 pixels and a 1-pixel frame give 302 by 62.
    const int frame = 2 * m_worksheet->frameWidth();
    m_worksheet->setFixedSize(m_worksheet->horizontalHeader()->length() + frame,
                              m_worksheet->verticalHeader()->length() + frame);
    connect(m_worksheet, &SheetView::cellChanged, this,
            [this](int row, int column, const QString&, const QString& text) {
                if (row == Line1Row && column == AmountColumn)
                    ExtensionWorksheet::onLine1Edited(m_return.fields(), text);
            });
    connect(m_worksheet, &SheetView::focusEntered, this, &ExtensionScreen::onWorksheetFocusEntered);
    // Pushed first, so the grid starts the tab order.
    m_tabOrder.push_back(m_worksheet);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(wrappedLabel(
        QStringLiteral("1.  Estimated taxable remaining cost (current value) of tangible personal property as of "
                       "July 1, ") +
        valuationYear()));
    lines->addWidget(wrappedLabel(QStringLiteral("2.  Tax rate ($3.40 per hundred) ..............................")));
    lines->addWidget(
        wrappedLabel(QStringLiteral("3.  Balance due (multiply line 1 amount by line 2 rate).  ") +
                     QStringLiteral("Payment of the entire balance due must be submitted with this form, otherwise, "
                                    "your extension request will be denied.")));
    lines->addWidget(wrappedLabel(QStringLiteral("(Note:  A failure to pay penalty and interest amount will be added "
                                                 "to any tax due and not paid with this extension request)")));
    lines->addWidget(wrappedLabel(QStringLiteral("4.  Enter the amount from Line 3 onto the FP-129A form")));

    // The captions take the spare width, and the fixed-size grid sits at the top right of the row.
    auto* worksheet = new QWidget;
    auto* row = new QHBoxLayout(worksheet);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(lines, 1);
    row->addWidget(m_worksheet, 0, Qt::AlignTop);
    return worksheet;
}

QWidget* ExtensionScreen::buildInstructions()
{
    auto* instructions = new QTextBrowser;
    instructions->setObjectName(QStringLiteral("rtfInstructions"));
    instructions->setHtml(instructionsHtml());
    // Read-only text with no focus, so Tab passes over it.
    instructions->setFocusPolicy(Qt::NoFocus);
    instructions->setFixedHeight(InstructionsHeight);
    return instructions;
}

QWidget* ExtensionScreen::buildReturnChoice()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);

    // The barcode and the framed form number sit right-aligned above the tax-year box. Courier New
    // keeps the number's characters evenly spaced.
    layout->addWidget(new FormBarcodePicture(FormPage::Extension), 0, Qt::AlignRight);
    auto* formId = new QLabel(framedFormIdNumber(FormPage::Extension));
    formId->setObjectName(QStringLiteral("lblFormId"));
    formId->setFont(QFont(QStringLiteral("Courier New")));
    layout->addWidget(formId, 0, Qt::AlignRight);
    auto* taxYear = new QLabel(taxYearText());
    taxYear->setObjectName(QStringLiteral("lblTaxYear"));
    taxYear->setFrameShape(QFrame::Box);
    taxYear->setAlignment(Qt::AlignCenter);
    taxYear->setWordWrap(true);
    taxYear->setMargin(4);
    layout->addWidget(taxYear);

    // The return marks are kept, saved and printed, never shown.
    auto* choice = new QWidget;
    choice->setObjectName(QStringLiteral("fraReturnChoice"));
    auto* marks = new QVBoxLayout(choice);
    marks->addWidget(wrappedLabel(QStringLiteral("Submit this form along with your payment in full of any  tax due "
                                                 "as shown on Line 4 below")));
    marks->addWidget(wrappedLabel(returnChoiceHeading()));
    const char* captions[] = {"Personal Property Tax Return, Form FP-31",
                              "Railroad Tangible Property Return, Form FP-32", "Railroad Company Report, Form FP-33",
                              "Rolling Stock Tax Return, Form FP-34"};
    // m_fields makes each mark and binds it to its field, running applyRules on it as well.
    for (size_t i = 0; i < std::size(ReturnChoices); ++i) {
        const Field field = ReturnChoices[i];
        QCheckBox* box = m_fields.check(field, QString::fromLatin1(captions[i]));
        // clicked fires only on user clicks, not on setChecked, so chooseReturn unchecking the
        // other marks never calls itself again.
        connect(box, &QCheckBox::clicked, this, [this, field] { chooseReturn(field); });
        marks->addWidget(box);
    }
    choice->hide();
    layout->addWidget(choice);
    return holder;
}

QWidget* ExtensionScreen::buildIdentification()
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Taxpayer Identification Number")), 0, 0);
    grid->addWidget(m_fields.masked(Field::Extension_TaxpayerIDNo), 1, 0, Qt::AlignLeft);
    QRadioButton* feinOption = m_fields.option(Field::Extension_chkFEIN, QStringLiteral("Mark if           FEIN"));
    QRadioButton* ssnOption = m_fields.option(Field::Extension_chkSSN, QStringLiteral("Mark if           SSN"));
    // An exclusive button group, parented to the screen, allows only one of FEIN and SSN to be
    // marked.
    auto* idKind = new QButtonGroup(this);
    idKind->addButton(feinOption);
    idKind->addButton(ssnOption);
    grid->addWidget(feinOption, 0, 1, Qt::AlignLeft);
    grid->addWidget(ssnOption, 1, 1, Qt::AlignLeft);
    auto* ssnLabel = new QLabel(QStringLiteral("Social Security Number (if self employed)"));
    MaskedEdit* fein = m_fields.masked(Field::Extension_mskFedEmployerIDNo);
    MaskedEdit* ssn = m_fields.masked(Field::Extension_mskSSN);
    // These stay hidden but remain bound through m_fields, so reload still fills them.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ssnLabel, fein, ssn})
        hidden->hide();
    grid->addWidget(fein, 2, 0);
    grid->addWidget(ssnLabel, 2, 1);
    grid->addWidget(ssn, 2, 2);
    m_copyAddress = new QPushButton(QStringLiteral("Copy Address From Page 1"));
    m_copyAddress->setObjectName(QStringLiteral("cmdCopyAddress"));
    connect(m_copyAddress, &QPushButton::clicked, this, &ExtensionScreen::copyFromPage1);
    // Buttons are not made by m_fields, so scroll-into-view and the tab-order entry are added by
    // hand. This button lands after the identification controls.
    applyScrollIntoView(m_copyAddress, m_area);
    m_tabOrder.push_back(m_copyAddress);
    // Spans rows 0 and 1 of the stretching third column, right-aligned and centered between those
    // rows.
    grid->addWidget(m_copyAddress, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);
    return holder;
}

QWidget* ExtensionScreen::buildAddress()
{
    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(6, 1);
    int row = 0;
    // Captures row by reference, so each call puts its label, and a box spanning columns 1 to 6,
    // on the next row.
    const auto addLine = [&](const char* label, Field field) {
        grid->addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        grid->addWidget(m_fields.text(field), row, 1, 1, 6);
        ++row;
    };
    addLine("Business Name", Field::Extension_txtName);
    addLine("Mailing Address", Field::Extension_txtPrincipalDCBusinessAddress);
    addLine("Mailing Address (Continued)", Field::Extension_txtBusinessAddress2);
    grid->addWidget(new QLabel(QStringLiteral("City")), row, 0);
    grid->addWidget(m_fields.text(Field::Extension_txtBusinessCity), row, 1);
    grid->addWidget(new QLabel(QStringLiteral("State")), row, 2, Qt::AlignRight);
    grid->addWidget(m_fields.text(Field::Extension_txtBusinessState), row, 3);
    grid->addWidget(new QLabel(QStringLiteral("Zip  + 4")), row, 4, Qt::AlignRight);
    // The two ZIP parts share column 5 in a nested row, split by a dash.
    auto* zip = new QHBoxLayout;
    zip->addWidget(m_fields.text(Field::Extension_txtZipCode2));
    zip->addWidget(new QLabel(QStringLiteral("-")));
    zip->addWidget(m_fields.text(Field::Extension_txtZipCode2plus4));
    grid->addLayout(zip, row, 5);
    ++row;
    QCheckBox* changed = m_fields.check(Field::Extension_chkAddressChange,
                                        QStringLiteral("Mark if your address changed from your last return"));
    // Hidden like the return marks, but still bound to its field.
    changed->hide();
    grid->addWidget(changed, row++, 0, 1, 7);
    QLabel* request = wrappedLabel(requestText());
    request->setObjectName(QStringLiteral("lblRequest"));
    grid->addWidget(request, row, 0, 1, 7);
    return holder;
}

QWidget* ExtensionScreen::buildSignatureBlock()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrappedLabel(declarationText()));
    auto* block = new QHBoxLayout;
    block->addWidget(sideBox(QStringLiteral("PLEASE SIGN HERE")));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // Entries go in row 0 with their captions in row 1 beneath each. Column 0 stretches so the
    // signature line takes the spare width.
    grid->addWidget(signatureLine(), 0, 0, Qt::AlignBottom);
    grid->addWidget(m_fields.text(Field::Extension_txtPrintName), 0, 1);
    grid->addWidget(m_fields.masked(Field::Extension_mskOwnerDate), 0, 2);
    grid->addWidget(m_fields.masked(Field::Extension_mskDayTimePhone), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Taxpayer's Signature")), 1, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Print Name")), 1, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Date")), 1, 2, Qt::AlignTop);
    grid->addWidget(wrappedLabel(QStringLiteral("Telephone Number of Person to Contact")), 1, 3, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    block->addLayout(grid, 1);
    layout->addLayout(block);
    layout->addWidget(
        m_fields.check(Field::Extension_chkPowerOfAttorney,
                       QStringLiteral("Mark the box if you are granting preparer power of attorney authority")));
    return holder;
}

QWidget* ExtensionScreen::buildPreparerBlock()
{
    auto* holder = new QWidget;
    auto* block = new QHBoxLayout(holder);
    block->setContentsMargins(0, 0, 0, 0);
    block->addWidget(sideBox(QStringLiteral("PAID Preparer ONLY")));
    // Entries and captions alternate by row: signature and date in row 0, firm name and address in
    // row 2, PTIN and phone in row 4, each caption one row below its entry.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    grid->addWidget(signatureLine(), 0, 0, Qt::AlignBottom);
    grid->addWidget(m_fields.masked(Field::Extension_mskPreparerDate), 0, 1);
    grid->addWidget(wrappedLabel(QStringLiteral("Preparer's Signature (If other than taxpayer)")), 1, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Date")), 1, 1, Qt::AlignTop);
    grid->addWidget(m_fields.text(Field::Extension_txtFirmName), 2, 0);
    grid->addWidget(m_fields.text(Field::Extension_txtAddress), 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Firm Name")), 3, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Firm Address")), 3, 1, 1, 2, Qt::AlignTop);
    grid->addWidget(m_fields.text(Field::Extension_txtPreparerPTIN), 4, 0, Qt::AlignLeft);
    grid->addWidget(m_fields.masked(Field::Extension_mskDayTimePhonePreparer), 4, 1, Qt::AlignLeft);
    grid->addWidget(wrappedLabel(QStringLiteral("Preparer\u2019s FEIN, SSN or PTIN")), 5, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Preparer's Telephone Number")), 5, 1, Qt::AlignTop);
    m_getPreparer = new QPushButton(QStringLiteral("Get Preparer's Information"));
    m_getPreparer->setObjectName(QStringLiteral("cmdGetPreparerInfo"));
    connect(m_getPreparer, &QPushButton::clicked, this, &ExtensionScreen::copyPreparerInformation);
    // Added by hand like the copy-address button, so it follows the preparer fields already made
    // in tab order.
    applyScrollIntoView(m_getPreparer, m_area);
    m_tabOrder.push_back(m_getPreparer);
    grid->addWidget(m_getPreparer, 6, 0, 1, 2, Qt::AlignLeft);
    // Filled by "Get Preparer's Information", saved and printed, never shown.
    int row = 7;
    // The hidden FEIN and SSN boxes go in rows 7 and 8, below the button in row 6.
    for (const auto& [field, caption] : {std::pair{Field::Extension_mskPreparerFEIN, "Preparer's FEIN"},
                                         std::pair{Field::Extension_mskPreparerSSN, "Preparer's SSN"}}) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        MaskedEdit* edit = m_fields.masked(field);
        label->hide();
        edit->hide();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    grid->setColumnStretch(0, 1);
    block->addLayout(grid, 1);
    return holder;
}

void ExtensionScreen::applyRules(Field field, QWidget* control)
{
    // Called once for each control as m_fields creates it, so creation order becomes tab order.
    // Every control except the second mailing-address line also gets applyScrollIntoView with
    // m_area.
    applyFormFieldLook(field, control, checksOnX(field));
    applyEnterAsTab(control);
    if (field != Field::Extension_txtBusinessAddress2)
        applyScrollIntoView(control, m_area);
    m_tabOrder.push_back(control);
}

void ExtensionScreen::reload()
{
    // The controls are reloaded first, then the grid, which is not made through m_fields and so
    // reads its sheet separately.
    m_fields.reload();
    m_worksheet->reload();
}

void ExtensionScreen::scrollToTop()
{
    // Both bars go to 0, the top left of the form.
    m_area->verticalScrollBar()->setValue(0);
    m_area->horizontalScrollBar()->setValue(0);
}

void ExtensionScreen::onWorksheetFocusEntered()
{
    m_worksheet->setActiveCell(Line1Row, AmountColumn);
    scrollIntoView(m_area, m_worksheet);
}

void ExtensionScreen::chooseReturn(Field chosen)
{
    // Checking one return unchecks the other three.
    if (!control<QCheckBox>(chosen)->isChecked())
        return;
    for (const Field field : ReturnChoices) {
        if (field != chosen)
            control<QCheckBox>(field)->setChecked(false);
    }
}

void ExtensionScreen::copyFromPage1()
{
    const ReturnFields& fields = m_return.fields();
    // Identity comes from page 1: the number, the name and the FEIN/SSN choice.
    m_fields.copy(Field::Extension_TaxpayerIDNo, fields.text(Field::Page1_TaxpayerIDNo));
    m_fields.copy(Field::Extension_txtName, fields.text(Field::Page1_txtName));
    m_fields.copyChoice(Field::Extension_chkFEIN, fields.option(Field::Page1_chkFEIN));
    m_fields.copyChoice(Field::Extension_chkSSN, fields.option(Field::Page1_chkSSN));

    using Lines = std::array<Field, 6>;
    constexpr Lines target = {Field::Extension_txtPrincipalDCBusinessAddress,
                              Field::Extension_txtBusinessAddress2,
                              Field::Extension_txtBusinessCity,
                              Field::Extension_txtBusinessState,
                              Field::Extension_txtZipCode2,
                              Field::Extension_txtZipCode2plus4};
    constexpr Lines mailing = {Field::Page1_txtMailingAddress, Field::Page1_txtMailingAddress2,
                               Field::Page1_txtCity,           Field::Page1_txtState,
                               Field::Page1_txtZipCode1,       Field::Page1_txtZipCode1plus4};
    constexpr Lines business = {Field::Page1_txtPrincipalDCBusinessAddress,
                                Field::Page1_txtBusinessAddress2,
                                Field::Page1_txtBusinessCity,
                                Field::Page1_txtBusinessState,
                                Field::Page1_txtZipCode2,
                                Field::Page1_txtZipCode2plus4};
    // The mailing address is used only when its first line has text. Otherwise all six lines come
    // from the business address, even if the mailing city or ZIP is filled.
    const Lines& source = fields.text(Field::Page1_txtMailingAddress).isEmpty() ? business : mailing;
    // The three arrays are index-aligned, street to street through ZIP+4 to ZIP+4.
    for (size_t i = 0; i < target.size(); ++i)
        m_fields.copy(target[i], fields.text(source[i]));
}

void ExtensionScreen::copyPreparerInformation()
{
    // Fills the firm name, the firm address from the profile's city-state-ZIP entry, the phone and
    // the PTIN, and also the hidden FEIN and SSN boxes.
    m_fields.copy(Field::Extension_txtFirmName, m_profile.value(PreparerProfile::Company));
    m_fields.copy(Field::Extension_txtAddress, m_profile.value(PreparerProfile::CityStateZip));
    m_fields.copy(Field::Extension_mskDayTimePhonePreparer, m_profile.value(PreparerProfile::Phone));
    m_fields.copy(Field::Extension_mskPreparerSSN, m_profile.value(PreparerProfile::Ssn));
    m_fields.copy(Field::Extension_mskPreparerFEIN, m_profile.value(PreparerProfile::Fein));
    m_fields.copy(Field::Extension_txtPreparerPTIN, m_profile.value(PreparerProfile::Ptin));
}
