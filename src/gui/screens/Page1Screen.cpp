/*
 * Builds the first page of the return as a scrollable form of at most 760 pixels, centred in the
 * window. m_fields makes each bound control and, through the applyRules callback, styles it and
 * appends it to m_tabOrder, so the call order in createFields is the tab order. The section
 * builders then fetch those same controls by field and place them beside the form's labels and
 * texts, so createFields must run before them. A reset reloads, scrolls up and focuses the
 * taxpayer ID, while replaced fields only reload. Enter on the last answer box scrolls to the top
 * and emits leftLastField.
 */
#include "gui/screens/Page1Screen.h"

#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/FormBarcodePicture.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/ScreenParts.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "print/FormIdNumber.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The widest the page's form grows when the window is large.
constexpr int FormMaximumWidth = 760;

QString taxYearText()
{
    // The runs of spaces set the gaps between the three parts; the dates come from Edition.
    return QStringLiteral("Tax year beginning ") + Edition::valuationDate() + QStringLiteral("       and ending ") +
           Edition::taxYearEnding() + QStringLiteral("    Due Date: ") + Edition::returnDueDate();
}

QString questionDText()
{
    return QStringLiteral("D:  Are you a lessee or lessor of personal property not reported in Schedule A of this "
                          "return?  If \"Yes\", complete schedule D-1 or D-2 as appropriate. If you are a certified "
                          "QHTC, complete FR-399 Schedule D-3 or D-4 as appropriate.  ");
}

QString questionEText()
{
    return QStringLiteral("E:  Are there other companies doing business from your address under a lease, sublease "
                          "or concession?   If \"Yes\" attach a separate schedule listing the name of each company.") +
           QString(157, QLatin1Char(' ')) +
           QStringLiteral("Office building owners must attach a list of tenants as of ") + Edition::valuationDate() +
           QStringLiteral(".  Include the building address, their taxpayer ID and room numbers.");
}

// Check boxes that the X key checks.
bool checksOnX(Field field)
{
    // The answer goes to applyFormFieldLook as its X flag; every other field gets false.
    switch (field) {
    case Field::Page1_chkBox1:
    case Field::Page1_chkBox2Yes:
    case Field::Page1_chkBox2No:
    case Field::Page1_chkQHTC:
    case Field::Page1_chkUnder50000: return true;
    default: return false;
    }
}

// The answer boxes of questions D and E bring their question into view.
bool answersQuestion(Field field)
{
    // Box1 and Box2 answer question D, and Box2Yes and Box2No answer question E, as placed in rows
    // 5 and 6 of questionsSection.
    return field == Field::Page1_chkBox1 || field == Field::Page1_chkBox2 || field == Field::Page1_chkBox2Yes ||
           field == Field::Page1_chkBox2No;
}

// Fields that bring themselves into view when they get the focus.
bool scrollsIntoView(Field field)
{
    // These fields get no plain scroll-into-view. The answer boxes get one that shows their
    // question, in questionsSection, and the QHTC, Under50000 and address-change boxes get none.
    return field != Field::Page1_chkQHTC && field != Field::Page1_chkUnder50000 &&
           field != Field::Page1_chkAddressChange && !answersQuestion(field);
}

void setScaledFont(QWidget* widget, qreal scale, bool bold)
{
    QFont font = widget->font();
    // The scale multiplies the current point size, so 1.0 only sets the weight.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

// The callback is handed over before the body runs and is called for each control that m_fields
// makes. applyRules uses m_scroll, so the scroll area has to exist before createFields.
Page1Screen::Page1Screen(ClientReturn& clientReturn, QWidget* parent)
    : QWidget(parent), m_return(clientReturn),
      m_fields(clientReturn, [this](Field field, QWidget* control) { applyRules(field, control); })
{
    setObjectName(QStringLiteral("frmPage1"));
    // Created first because applyRules passes m_scroll to applyScrollIntoView for each control.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPage1"));
    // A resizable widget lets the panel follow the viewport's width up to FormMaximumWidth. Beyond
    // that, the alignment centres it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);

    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("panelPage1"));
    m_panel->setMaximumWidth(FormMaximumWidth);
    createFields();
    // The sections stack top to bottom, and the final stretch keeps them at the top when the
    // window is taller.
    auto* page = new QVBoxLayout(m_panel);
    page->addLayout(headerSection());
    page->addLayout(identificationSection());
    page->addLayout(addressSection());
    page->addLayout(questionsSection());
    page->addStretch(1);
    m_scroll->setWidget(m_panel);

    ChangeWatch::of(m_return).watchScreen(this);
    // A reset shows a new return from its start, while replaced fields keep the current scroll and
    // focus.
    connect(&m_return, &ClientReturn::resetDone, this, &Page1Screen::showNewReturn);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &Page1Screen::reload);
    reload();
    // Opens at the header rather than wherever layout left the bars.
    scrollToTop();
}

// The fields in the page's tab order, top to bottom.
void Page1Screen::createFields()
{
    // Made first, so the taxpayer ID is the first tab stop.
    m_fields.masked(Field::Page1_TaxpayerIDNo, m_panel);
    // The group makes the FEIN and SSN radio buttons exclusive. The group is parented to the
    // screen, not the panel.
    auto* idKind = new QButtonGroup(this);
    idKind->addButton(m_fields.option(Field::Page1_chkFEIN, QStringLiteral("Mark if           FEIN"), m_panel));
    idKind->addButton(m_fields.option(Field::Page1_chkSSN, QStringLiteral("Mark if           SSN"), m_panel));
    m_fields.masked(Field::Page1_mskFedEmployerIDNo, m_panel);
    m_fields.masked(Field::Page1_mskSSN, m_panel);
    m_fields.check(Field::Page1_chkAmendedReturn, QStringLiteral("Amended Return"), m_panel);
    m_fields.check(Field::Page1_chkQHTC, QStringLiteral("Certified QHTC"), m_panel);
    m_fields.check(Field::Page1_chkFinalReturn, QStringLiteral("Final Return"), m_panel);
    m_fields.check(Field::Page1_chkUnder50000,
                   QStringLiteral("Remaining cost is $") + Edition::exclusionText() + QStringLiteral(" or less"),
                   m_panel);
    m_fields.check(Field::Page1_chkAddressChange,
                   QStringLiteral("Mark if your address is changed from your last return"), m_panel);
    for (const Field field :
         {Field::Page1_txtName, Field::Page1_txtPrincipalDCBusinessAddress, Field::Page1_txtBusinessAddress2,
          Field::Page1_txtBusinessCity, Field::Page1_txtBusinessState, Field::Page1_txtZipCode2,
          Field::Page1_txtZipCode2plus4, Field::Page1_txtMailingAddress, Field::Page1_txtMailingAddress2,
          Field::Page1_txtCity, Field::Page1_txtState, Field::Page1_txtZipCode1, Field::Page1_txtZipCode1plus4,
          Field::Page1_txtKindofBusiness, Field::Page1_txtNoDCLocation, Field::Page1_txtNoOfRooms})
        m_fields.text(field, m_panel);
    // The counts are numbers, so they line up on the right like the form's figures.
    control<QLineEdit>(Field::Page1_txtNoDCLocation)->setAlignment(Qt::AlignRight);
    control<QLineEdit>(Field::Page1_txtNoOfRooms)->setAlignment(Qt::AlignRight);
    m_fields.check(Field::Page1_chkBox1, QStringLiteral("Yes"), m_panel);
    m_fields.check(Field::Page1_chkBox2, QStringLiteral("No"), m_panel);
    m_fields.check(Field::Page1_chkBox2Yes, QStringLiteral("Yes"), m_panel);
    // Made last, so it ends m_tabOrder. The filter takes its Enter key, which applyRules leaves
    // without enter-as-tab.
    m_lastField = m_fields.check(Field::Page1_chkBox2No, QStringLiteral("No"), m_panel);
    m_lastField->installEventFilter(this);
    makeExclusive(Field::Page1_chkBox1, Field::Page1_chkBox2);
    makeExclusive(Field::Page1_chkBox2Yes, Field::Page1_chkBox2No);

    // These stay created, bound and in the tab chain, but hidden widgets take no focus, so Tab
    // passes over them.
    for (const Field hidden : {Field::Page1_mskFedEmployerIDNo, Field::Page1_mskSSN, Field::Page1_chkAddressChange})
        control<QWidget>(hidden)->hide();
    // Links each control to the next in creation order.
    for (size_t i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

void Page1Screen::applyRules(Field field, QWidget* control)
{
    applyFormFieldLook(field, control, checksOnX(field));
    // The last answer box is left out so that eventFilter can take its Enter instead of moving on.
    if (field != Field::Page1_chkBox2No)
        applyEnterAsTab(control);
    if (scrollsIntoView(field))
        applyScrollIntoView(control, m_scroll);
    // Appended as m_fields makes the controls, so the creation order in createFields is the tab
    // order.
    m_tabOrder.push_back(control);
}

// Checking one box of a question's pair unchecks the other; unchecking
// leaves the other as it is.
void Page1Screen::makeExclusive(Field one, Field other)
{
    QCheckBox* a = control<QCheckBox>(one);
    QCheckBox* b = control<QCheckBox>(other);
    // clicked comes only from the user, not from setChecked, so clearing the other box does not
    // echo back. Unlike the FEIN and SSN group, both boxes of a pair may stay unchecked.
    connect(a, &QCheckBox::clicked, b, [b](bool checked) {
        if (checked)
            b->setChecked(false);
    });
    connect(b, &QCheckBox::clicked, a, [a](bool checked) {
        if (checked)
            a->setChecked(false);
    });
}

QLayout* Page1Screen::headerSection()
{
    auto* government = new QLabel(QStringLiteral("Government of the\nDistrict of Columbia"), m_panel);
    setScaledFont(government, 0.8, false);

    // The title begins with the program year from Edition.
    auto* title = new QLabel(Edition::programYearText() + QStringLiteral(" FP-31 Personal"), m_panel);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto* subtitle = new QLabel(QStringLiteral("Property Tax Return"), m_panel);
    for (QLabel* line : {title, subtitle}) {
        setScaledFont(line, 1.35, true);
        line->setAlignment(Qt::AlignHCenter);
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    titles->addStretch(1);

    auto* formId = new QLabel(framedFormIdNumber(FormPage::ReturnPage1), m_panel);
    formId->setObjectName(QStringLiteral("lblFormId"));
    // A fixed-width font keeps the form ID's framed characters aligned.
    formId->setFont(QFont(QStringLiteral("Courier New")));
    formId->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* officialUse = new QLabel(QStringLiteral("OFFICIAL USE ONLY"), m_panel);
    officialUse->setFrameShape(QFrame::Box);
    officialUse->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Measured before the font is scaled to 0.8, so the box keeps room for two lines of the
    // unscaled font plus 8 pixels.
    officialUse->setMinimumHeight(officialUse->fontMetrics().height() * 2 + 8);
    setScaledFont(officialUse, 0.8, false);
    auto* corner = new QVBoxLayout;
    // The barcode, form ID and official-use box stack in the right-hand corner.
    corner->addWidget(new FormBarcodePicture(FormPage::ReturnPage1, m_panel), 0, Qt::AlignRight);
    corner->addWidget(formId);
    corner->addWidget(officialUse);

    // The government name stays left, the corner stays right, and equal stretches centre the
    // titles between them.
    auto* top = new QHBoxLayout;
    top->addWidget(government, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addLayout(titles);
    top->addStretch(1);
    top->addLayout(corner);

    auto* taxYear = new QLabel(taxYearText(), m_panel);
    taxYear->setObjectName(QStringLiteral("lblTaxYear"));
    taxYear->setFrameShape(QFrame::Box);
    taxYear->setAlignment(Qt::AlignCenter);
    // The margin keeps the boxed text off its frame.
    taxYear->setMargin(4);

    auto* header = new QVBoxLayout;
    header->addLayout(top);
    header->addWidget(taxYear);
    return header;
}

QLayout* Page1Screen::identificationSection()
{
    auto* idKind = new QVBoxLayout;
    idKind->setSpacing(2);
    idKind->addWidget(control<QRadioButton>(Field::Page1_chkFEIN), 0, Qt::AlignLeft);
    idKind->addWidget(control<QRadioButton>(Field::Page1_chkSSN), 0, Qt::AlignLeft);

    auto* id = new QGridLayout;
    id->addWidget(new QLabel(QStringLiteral("Taxpayer Indentification Code"), m_panel), 0, 0);
    id->addWidget(control<MaskedEdit>(Field::Page1_TaxpayerIDNo), 1, 0, Qt::AlignLeft | Qt::AlignTop);
    // The radio buttons span the label row and the ID row beside the ID box.
    id->addLayout(idKind, 0, 1, 2, 1);
    // Row 2 holds the two hidden ID fields.
    id->addWidget(control<QWidget>(Field::Page1_mskFedEmployerIDNo), 2, 0);
    id->addWidget(control<QWidget>(Field::Page1_mskSSN), 2, 1);

    auto* marks = new QGridLayout;
    // "Mark if" spans both box columns; the stretch in column 2 keeps the boxes packed to the
    // left.
    marks->addWidget(new QLabel(QStringLiteral("Mark if"), m_panel), 0, 0, 1, 2);
    marks->addWidget(control<QCheckBox>(Field::Page1_chkAmendedReturn), 1, 0, Qt::AlignLeft);
    marks->addWidget(control<QCheckBox>(Field::Page1_chkQHTC), 1, 1, Qt::AlignLeft);
    marks->addWidget(control<QCheckBox>(Field::Page1_chkFinalReturn), 2, 0, Qt::AlignLeft);
    marks->addWidget(control<QCheckBox>(Field::Page1_chkUnder50000), 2, 1, Qt::AlignLeft);
    marks->addWidget(control<QCheckBox>(Field::Page1_chkAddressChange), 3, 0, 1, 2, Qt::AlignLeft);
    marks->setColumnStretch(2, 1);

    auto* section = new QVBoxLayout;
    section->addLayout(id);
    section->addLayout(marks);
    return section;
}

QLayout* Page1Screen::addressSection()
{
    auto* grid = new QGridLayout;
    // Column 6 takes spare width. addLine spans columns 1 to 6, so plain lines run full width,
    // while the city line uses columns 1 to 5.
    grid->setColumnStretch(6, 1);
    int row = 0;
    // `row` is captured by reference, so each call takes the next row: the name goes in 0,
    // business lines in 1 to 3 and mailing lines in 4 to 6.
    const auto addLine = [&](const QString& label, Field field) {
        auto* caption = new QLabel(label, m_panel);
        caption->setWordWrap(true);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control<QLineEdit>(field), row, 1, 1, 6);
        ++row;
    };
    const auto addCityLine = [&](Field city, Field state, Field zip, Field plus4) {
        grid->addWidget(new QLabel(QStringLiteral("City"), m_panel), row, 0);
        grid->addWidget(control<QLineEdit>(city), row, 1);
        grid->addWidget(new QLabel(QStringLiteral("State"), m_panel), row, 2, Qt::AlignRight);
        grid->addWidget(control<QLineEdit>(state), row, 3);
        grid->addWidget(new QLabel(QStringLiteral("Zipcode  + 4"), m_panel), row, 4, Qt::AlignRight);
        // Zip and plus-4 share column 5, with a dash between them.
        auto* zipCode = new QHBoxLayout;
        zipCode->addWidget(control<QLineEdit>(zip));
        zipCode->addWidget(new QLabel(QStringLiteral("-"), m_panel));
        zipCode->addWidget(control<QLineEdit>(plus4));
        grid->addLayout(zipCode, row, 5);
        ++row;
    };
    addLine(QStringLiteral("Business Name"), Field::Page1_txtName);
    addLine(QStringLiteral("Principal DC business address"), Field::Page1_txtPrincipalDCBusinessAddress);
    addLine(QStringLiteral("Business address (continued)"), Field::Page1_txtBusinessAddress2);
    addCityLine(Field::Page1_txtBusinessCity, Field::Page1_txtBusinessState, Field::Page1_txtZipCode2,
                Field::Page1_txtZipCode2plus4);
    addLine(QStringLiteral("Mailing Address (If different from above)"), Field::Page1_txtMailingAddress);
    addLine(QStringLiteral("Mailing Address (continued)"), Field::Page1_txtMailingAddress2);
    addCityLine(Field::Page1_txtCity, Field::Page1_txtState, Field::Page1_txtZipCode1, Field::Page1_txtZipCode1plus4);
    return grid;
}

QLayout* Page1Screen::questionsSection()
{
    auto* heading =
        new QLabel(QStringLiteral("STATEMENT OF PERSONAL PROPERTY AND COMPUTATION OF PERSONAL PROPERTY TAX "), m_panel);
    heading->setFrameShape(QFrame::Box);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    // Room between the bold text and its frame, whatever the width.
    heading->setMargin(heading->fontMetrics().height() / 2);
    // Bolds the heading after its margin was measured from the regular font.
    setScaledFont(heading, 1.0, true);

    auto* grid = new QGridLayout;
    // Column 0 takes the spare width, so the question texts wrap there while the answers stay in
    // columns 1 and 2.
    grid->setColumnStretch(0, 1);
    grid->addWidget(heading, 0, 0, 1, 3);
    // Rows are given explicitly. The name, when given, lets a label be found by object name.
    const auto question = [&](int row, const QString& text, const char* name = nullptr) {
        auto* label = new QLabel(text, m_panel);
        label->setWordWrap(true);
        if (name)
            label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 0);
        return label;
    };
    // The kind of business takes the row's width, so that all of its
    // characters show.
    auto* kindOfBusiness = new QHBoxLayout;
    kindOfBusiness->addWidget(new QLabel(QStringLiteral("A.  Kind of business or profession"), m_panel));
    kindOfBusiness->addStretch();
    kindOfBusiness->addWidget(control<QLineEdit>(Field::Page1_txtKindofBusiness), 1);
    grid->addLayout(kindOfBusiness, 1, 0, 1, 3);
    question(2, QStringLiteral("B.  Number of DC locations"));
    // The count spans both answer columns and sits at the right edge.
    grid->addWidget(control<QLineEdit>(Field::Page1_txtNoDCLocation), 2, 1, 1, 2, Qt::AlignRight);
    auto* consolidate =
        question(3, QStringLiteral("Consolidate reporting for all business locations in the District "
                                   "on one personal property tax return.\n") +
                        QStringLiteral("Do not file separate returns for each location. (See Instructions)"));
    // Indented by the width of "B.  " in the unscaled font, so the note starts under the text of
    // question B.
    consolidate->setIndent(consolidate->fontMetrics().horizontalAdvance(QStringLiteral("B.  ")));
    // Shrunk after its indent was measured.
    setScaledFont(consolidate, 0.85, false);
    question(4, QStringLiteral("C.  If a hotel or motel, enter the number of rooms"));
    grid->addWidget(control<QLineEdit>(Field::Page1_txtNoOfRooms), 4, 1, 1, 2, Qt::AlignRight);
    QLabel* questionD = question(5, questionDText(), "lblQuestionD");
    grid->addWidget(control<QCheckBox>(Field::Page1_chkBox1), 5, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(control<QCheckBox>(Field::Page1_chkBox2), 5, 2, Qt::AlignLeft | Qt::AlignTop);
    QLabel* questionE = question(6, questionEText(), "lblQuestionE");
    grid->addWidget(control<QCheckBox>(Field::Page1_chkBox2Yes), 6, 1, Qt::AlignLeft | Qt::AlignTop);
    // m_lastField is the "No" box of question E.
    grid->addWidget(m_lastField, 6, 2, Qt::AlignLeft | Qt::AlignTop);
    // An answer box with the focus shows its whole question.
    for (const Field box : {Field::Page1_chkBox1, Field::Page1_chkBox2})
        applyScrollIntoView(control<QWidget>(box), m_scroll, questionD);
    for (const Field box : {Field::Page1_chkBox2Yes, Field::Page1_chkBox2No})
        applyScrollIntoView(control<QWidget>(box), m_scroll, questionE);
    return grid;
}

void Page1Screen::reload()
{
    m_fields.reload();
}

void Page1Screen::scrollToTop()
{
    // Both bars go back to their start, so the header's left edge shows too.
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
}

void Page1Screen::focusFirstField()
{
    auto* id = control<MaskedEdit>(Field::Page1_TaxpayerIDNo);
    id->setFocus(Qt::OtherFocusReason);
    // Typing starts at the number's first place.
    id->setCursorPosition(0);
}

void Page1Screen::showNewReturn()
{
    reload();
    scrollToTop();
    focusFirstField();
}

bool Page1Screen::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects and other events take the default path.
    if (watched != m_lastField || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning false lets the box handle other keys, such as the space bar, as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter is consumed here. The page goes back to the top, and the signal tells listeners that
    // the page's last field was left.
    scrollToTop();
    Q_EMIT leftLastField();
    return true;
}
