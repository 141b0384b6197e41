/*
 * A main window for editing one client letter of the kinds ClientLetters holds, as rich text with
 * field placeholders, plus its template, view, format, print and status commands. ClientLetters
 * owns the letter values and settles unsaved edits. Every change made by the program rather than
 * by typing runs under a ProgramEdit, so that textChangedByUser does not mark the letter or the
 * return changed. The View command switches to a preview: the template's RTF is stashed in
 * m_stash, the text with its fields resolved is shown, and commands that would save or insert into
 * the template are disabled. Setting the preview off restores the stash, and most commands switch
 * it off first. The editor's width follows the letter's margins through layOut.
 */
#include "gui/screens/LetterEditor.h"

#include "document/ClientLetters.h"
#include "document/LetterFields.h"
#include "document/LetterPrinting.h"
#include "document/LetterTemplates.h"
#include "gui/screens/FontDialog.h"
#include "gui/screens/MarginsDialog.h"
#include "gui/screens/PrintDialog.h"
#include "gui/screens/PrinterSurface.h"
#include "gui/widgets/Ruler.h"
#include "gui/widgets/ToolbarIcons.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/RtfReader.h"
#include "io/RtfWriter.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"
#include "model/Interaction.h"
#include "print/LetterLayout.h"
#include "print/PrintFailure.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Bounds of the size combo's entries, in points.
constexpr int SmallestSize = 5;
constexpr int LargestSize = 72;
// The editing area's distance from the window's left edge, and the window's
// width beyond the line, in twips.
constexpr int AreaLeftTwips = 100;
// At 96 dpi, AreaLeftTwips is qRound(100 * 96 / 1440) = 7 px, and the two together add qRound(450
// * 96 / 1440) = 30 px to the window's width.
constexpr int WindowExtraTwips = 350;
// A bulleted paragraph's indent, in the letter's pixels (a quarter inch).
constexpr qreal BulletIndent = 24;

QAction* addCommand(QMenu* menu, const char* caption, const char* name)
{
    // The object name lets command() find the action again by name.
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A text picture for the toolbar buttons without a drawn one.
QIcon letterIcon(const QString& text, const QFont& base)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = base;
    font.setPixelSize(15);
    if (text == u"B")
        font.setBold(true);
    if (text == u"I")
        font.setItalic(true);
    if (text == u"U")
        font.setUnderline(true);
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// Lines standing for left, centred or right aligned text, or bullets.
QIcon linesIcon(int kind)
{
    // Kind 0 draws lines flush left from x = 3, kind 1 flush right to x = 21, kind 2 centred on x
    // = 12, and kind 3 draws a dot before shorter lines. For a 12 px line, kind 1 draws from 9 to
    // 21 and kind 2 from 6 to 18.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 2));
    const int lengths[] = {18, 12, 18, 10};
    for (int i = 0; i < 4; ++i) {
        const int y = 5 + i * 5;
        int len = lengths[i];
        int x = 3;
        if (kind == 3) {
            p.drawPoint(4, y);
            x = 8;
            len = 13;
        } else if (kind == 1) {
            x = 21 - len;
        } else if (kind == 2) {
            x = 12 - len / 2;
        }
        p.drawLine(x, y, x + len, y);
    }
    return QIcon(pixmap);
}

} // namespace

LetterEditor::LetterEditor(ClientLetters& letters, const PreparerProfile& profile, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), m_letters(letters), m_profile(profile), m_clock(clock)
{
    setObjectName(QStringLiteral("frmedit"));
    m_edit = new QTextEdit;
    m_edit->setObjectName(QStringLiteral("RichTextBox1"));
    // Dropped or pasted rich text comes in as plain text.
    m_edit->setAcceptRichText(false);
    // Wrapping at a fixed pixel width makes lines break where the printed letter's line ends;
    // layOut sets that width.
    m_edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_edit->setAutoFillBackground(true);
    prepareLetterDocument(*m_edit->document());
    m_ruler = new Ruler;
    m_margins = new MarginsDialog(m_letters.ui(), this);
    m_fonts = new FontDialog(this);

    buildMenus();
    buildToolbars();

    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    // The left margin is converted from twips to pixels at this screen's logical dpi; 1440 twips
    // make an inch.
    column->setContentsMargins(qRound(AreaLeftTwips * logicalDpiX() / 1440.0), 0, 0, 0);
    column->setSpacing(0);
    // A window kept wider than a narrow line by its toolbars shows the page
    // in its middle.
    column->addWidget(m_ruler, 0, Qt::AlignHCenter);
    column->addWidget(m_edit, 1, Qt::AlignHCenter);
    setCentralWidget(area);

    m_date = new QLabel;
    m_time = new QLabel;
    m_capsLock = new QLabel;
    m_capsLock->setObjectName(QStringLiteral("lblCapsLock"));
    m_insertMode = new QLabel(QStringLiteral("INS"));
    // The filter watches keys so the Caps Lock panel can follow the lock.
    m_edit->installEventFilter(this);
    for (QLabel* panel : {m_date, m_time, m_capsLock, m_insertMode})
        statusBar()->addPermanentWidget(panel);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &LetterEditor::updateStatus);
    // Ticks every second so the time panel stays current.
    timer->start(1000);
    auto* insertKey = new QAction(this);
    // Insert switches between inserting and overwriting anywhere in the window, and the panel
    // shows the new mode at once.
    insertKey->setShortcut(Qt::Key_Insert);
    insertKey->setShortcutContext(Qt::WindowShortcut);
    addAction(insertKey);
    connect(insertKey, &QAction::triggered, this, [this] {
        m_edit->setOverwriteMode(!m_edit->overwriteMode());
        updateStatus();
    });
    updateStatus();

    // contentsChanged marks the letter as edited, while contentsChange, which reports positions,
    // replaces double quotes as they are typed.
    connect(m_edit->document(), &QTextDocument::contentsChanged, this, &LetterEditor::textChangedByUser);
    connect(m_edit->document(), &QTextDocument::contentsChange, this, &LetterEditor::contentsChange);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &LetterEditor::showSelectionState);
    connect(m_edit, &QTextEdit::selectionChanged, this, &LetterEditor::showSelectionState);
    // A letter replaced while the window is hidden is only loaded when the window is next shown.
    connect(&m_letters, &ClientLetters::currentLetterReplaced, this, &LetterEditor::letterReplaced);
    // A new return has already replaced the client: its letter can only be
    // saved as a template.
    m_letters.setEditorCloser([this] { closeEditor(ClientLetters::EditChoices::SaveOnly); });

    // The forms' paper, as the main window's printer until it is handed in.
    m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_ownPrinter->setPageSize(QPageSize(QPageSize::Letter));
    m_printer = m_ownPrinter.get();

    placeCentred(this, QSize(640, 480));
    showCurrentLetter();
}

LetterEditor::~LetterEditor()
{
    // Clears the closer whose lambda captures this window, so ClientLetters holds no call into a
    // destroyed editor.
    m_letters.setEditorCloser({});
}

void LetterEditor::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addCommand(file, "&New Template", "mnuNew"), &QAction::triggered, this, &LetterEditor::newTemplate);
    connect(addCommand(file, "&Open Template...", "mnuOpen"), &QAction::triggered, this, &LetterEditor::openTemplate);
    connect(addCommand(file, "Save &As Template...", "mnuSaveAs"), &QAction::triggered, this,
            &LetterEditor::saveAsTemplate);
    file->addSeparator();
    connect(addCommand(file, "&Assign this Template to Current Client", "mnuAssign"), &QAction::triggered, this,
            &LetterEditor::assignTemplate);
    file->addSeparator();
    connect(addCommand(file, "Page &Setup", "mnuPageSetup"), &QAction::triggered, this, &LetterEditor::pageSetup);
    connect(addCommand(file, "Print Set&up...", "mnuPrintSetup"), &QAction::triggered, this, &LetterEditor::printSetup);
    connect(addCommand(file, "&Print", "mnuPrint"), &QAction::triggered, this, &LetterEditor::printCommand);
    file->addSeparator();
    connect(addCommand(file, "&Close and Return to Property Tax Program", "mnuClose"), &QAction::triggered, this,
            &LetterEditor::closeCommand);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    connect(addCommand(edit, "Undo", "mnuUndo"), &QAction::triggered, this, &LetterEditor::undoCommand);
    edit->addSeparator();
    connect(addCommand(edit, "&Cut", "mnuCut"), &QAction::triggered, this, &LetterEditor::cutCommand);
    connect(addCommand(edit, "C&opy", "mnuCopy"), &QAction::triggered, this, &LetterEditor::copyCommand);
    connect(addCommand(edit, "&Paste", "mnuPaste"), &QAction::triggered, this, &LetterEditor::pasteCommand);
    edit->addSeparator();
    // Select All goes straight to the editor, without the clipboard handling the other edit
    // commands have.
    connect(addCommand(edit, "&Select All", "mnuSelectAll"), &QAction::triggered, m_edit, &QTextEdit::selectAll);

    m_insert = menuBar()->addMenu(QStringLiteral("&Insert"));
    m_insert->setObjectName(QStringLiteral("mnuInsert"));
    QMenu* fields = m_insert->addMenu(QStringLiteral("&Fields"));
    fields->setObjectName(QStringLiteral("mnuFields"));
    for (const QString& caption : LetterFields::captions()) {
        QAction* field = fields->addAction(caption);
        field->setObjectName(QStringLiteral("mnuField_") + caption);
        // Each field entry inserts its own placeholder, captured by caption.
        connect(field, &QAction::triggered, this, [this, caption] { insertField(caption); });
    }

    // View is a checkable action on the menu bar itself, not a menu; its checked state is whether
    // the preview is on.
    m_view = menuBar()->addAction(QStringLiteral("&View"));
    m_view->setObjectName(QStringLiteral("mnuView"));
    m_view->setCheckable(true);
    connect(m_view, &QAction::triggered, this, [this](bool on) { setPreview(on); });

    QMenu* format = menuBar()->addMenu(QStringLiteral("&Format"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    connect(addCommand(format, "&Fonts...", "mnuFonts"), &QAction::triggered, this, &LetterEditor::fontsCommand);
    format->addSeparator();
    connect(addCommand(format, "&Margins...", "mnuMargins"), &QAction::triggered, this, &LetterEditor::pageSetup);
    format->addSeparator();
    m_bold = addCommand(format, "&Bold", "mnuBold");
    m_italic = addCommand(format, "&Italic", "mnuItalic");
    m_underline = addCommand(format, "&Underline", "mnuUnderline");
    for (QAction* style : {m_bold, m_italic, m_underline})
        style->setCheckable(true);
    // triggered passes the action's new checked state, so one click applies bold or normal weight
    // to the selection.
    connect(m_bold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    connect(m_italic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(f);
    });
    connect(m_underline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(f);
    });
}

void LetterEditor::buildToolbars()
{
    m_toolbar = ToolbarIcons::addCommandToolbar(*this);
    using ToolbarIcons::Picture;
    const struct {
        QIcon icon;
        const char* key;
        const char* tip;
        void (LetterEditor::*command)();
    } files[] = {
        {ToolbarIcons::icon(Picture::New), "New", "New Letter for Client", &LetterEditor::newTemplate},
        {ToolbarIcons::icon(Picture::Open), "Open", "Open Client Letter", &LetterEditor::openTemplate},
        {ToolbarIcons::icon(Picture::Save), "Save", "Save Client Letter", &LetterEditor::assignTemplate},
        {ToolbarIcons::icon(Picture::Print), "Print", "Print", &LetterEditor::printCommand},
        {QIcon(), nullptr, nullptr, nullptr},
        {ToolbarIcons::icon(Picture::Cut), "Cut", "Cut", &LetterEditor::cutCommand},
        {ToolbarIcons::icon(Picture::Copy), "Copy", "Copy", &LetterEditor::copyCommand},
        {ToolbarIcons::icon(Picture::Paste), "Paste", "Paste", &LetterEditor::pasteCommand},
        {QIcon(), nullptr, nullptr, nullptr},
    };
    // Entries with no key stand for separators.
    for (const auto& button : files) {
        if (!button.key) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action = m_toolbar->addAction(button.icon, QString::fromLatin1(button.key));
        action->setObjectName(QStringLiteral("tb") + QString::fromLatin1(button.key));
        action->setToolTip(QString::fromLatin1(button.tip));
        // The Save button runs assignTemplate, not saveAsTemplate: it saves to the letter's own
        // file, and falls back to Save As when the letter has none.
        connect(action, &QAction::triggered, this, button.command);
    }
    const struct {
        int picture;
        const char* key;
        Qt::Alignment alignment;
    } alignments[] = {{0, "Left", Qt::AlignLeft}, {1, "Right", Qt::AlignRight}, {2, "Center", Qt::AlignHCenter}};
    for (const auto& a : alignments) {
        QAction* action = m_toolbar->addAction(linesIcon(a.picture), QString::fromLatin1(a.key));
        action->setObjectName(QStringLiteral("tb") + QString::fromLatin1(a.key));
        const Qt::Alignment alignment = a.alignment;
        connect(action, &QAction::triggered, this, [this, alignment] { setAlignment(alignment); });
    }
    m_toolbar->addSeparator();
    // The menu entries are the buttons too: one command with one state.
    for (QAction* style : {m_bold, m_italic, m_underline}) {
        // The menu caption without its '&' gives the tooltip and the first letter for the drawn
        // icon, so "&Bold" becomes "Bold" and "B".
        const QString key = style->text().remove(QLatin1Char('&'));
        style->setIcon(letterIcon(key.left(1), font()));
        style->setIconVisibleInMenu(false);
        style->setToolTip(key);
        m_toolbar->addAction(style);
    }
    m_toolbar->addSeparator();
    QAction* bullets = m_toolbar->addAction(linesIcon(3), QStringLiteral("Bullets"));
    bullets->setObjectName(QStringLiteral("tbBullets"));
    connect(bullets, &QAction::triggered, this, &LetterEditor::toggleBullets);

    // The font band starts on a new toolbar row.
    addToolBarBreak();
    m_fontBand = addToolBar(QStringLiteral("Font"));
    m_fontBand->setObjectName(QStringLiteral("Toolbar2"));
    m_fontBand->setMovable(false);
    m_fontNames = new QComboBox;
    m_fontNames->setObjectName(QStringLiteral("cbofonts"));
    // The names letters use are offered even where fontconfig stands in for
    // them with a metric-compatible face.
    QStringList families = QFontDatabase::families();
    // The search ignores case, so a system font whose name differs only in case is not listed
    // twice.
    for (const QString& name : {QStringLiteral("Arial"), QStringLiteral("Courier New")}) {
        if (!families.contains(name, Qt::CaseInsensitive))
            families << name;
    }
    families.sort(Qt::CaseInsensitive);
    m_fontNames->addItems(families);
    m_fontNames->setMinimumContentsLength(24);
    m_fontSizes = new QComboBox;
    m_fontSizes->setObjectName(QStringLiteral("cboFontSize"));
    for (int size = SmallestSize; size <= LargestSize; ++size)
        m_fontSizes->addItem(QString::number(size));
    m_fontBand->addWidget(m_fontNames);
    m_fontBand->addWidget(m_fontSizes);
    // activated fires only when the user picks an entry. showSelectionState's own setCurrentIndex
    // calls therefore never reformat the text.
    connect(m_fontNames, &QComboBox::activated, this, [this] {
        QTextCharFormat f;
        f.setFontFamilies({m_fontNames->currentText()});
        mergeFormat(f);
    });
    connect(m_fontSizes, &QComboBox::activated, this, [this] {
        QTextCharFormat f;
        f.setFontPointSize(m_fontSizes->currentText().toDouble());
        mergeFormat(f);
    });
}

QAction* LetterEditor::command(const QString& name) const
{
    // Finds actions by the object names given in buildMenus and buildToolbars, for example
    // "mnuAssign" or "tbSave".
    return findChild<QAction*>(name);
}

QString LetterEditor::editorRtf() const
{
    return writeRtf(*m_edit->document());
}

int LetterEditor::lineWidthPixels() const
{
    const LetterLayout layout(m_letters.values(m_letters.current()));
    // Converts the layout's line width from twips to pixels at the screen's logical dpi; a 6.5
    // inch line at 96 dpi is 624 px.
    return qRound(layout.lineWidth() * logicalDpiX() / double(LetterLayout::TwipsPerInch));
}

void LetterEditor::showText(const QString& rtf)
{
    // A ProgramEdit covers the load, so filling the document does not count as a user edit.
    ProgramEdit programEdit(m_letters);
    readRtf(rtf, *m_edit->document());
    prepareLetterDocument(*m_edit->document());
    // Clearing the undo history stops undo from stepping back into the previously shown text.
    m_edit->document()->clearUndoRedoStacks();
    m_edit->moveCursor(QTextCursor::Start);
}

void LetterEditor::showCurrentLetter()
{
    m_letterStale = false;
    showText(m_letters.values(m_letters.current()).text);
    setWindowTitle(m_letters.caption());
    // Margins can differ from letter to letter, so the width is laid out again.
    layOut();
}

void LetterEditor::letterReplaced()
{
    // A hidden window only flags the letter as stale, and showEvent loads it when the window next
    // appears.
    if (isVisible())
        showCurrentLetter();
    else
        m_letterStale = true;
}

void LetterEditor::showEvent(QShowEvent* event)
{
    if (m_letterStale)
        showCurrentLetter();
    QMainWindow::showEvent(event);
}

void LetterEditor::layOut()
{
    const int line = lineWidthPixels();
    m_edit->setLineWrapColumnOrWidth(line);
    // The editor is as wide as the line plus both frame edges and a vertical scroll bar, and the
    // ruler matches it. For example, with a 624 px line, a 1 px frame and a 15 px scroll bar, this
    // gives 624 + 2 + 15 = 641 px.
    const int frame = 2 * m_edit->frameWidth();
    const int areaWidth = line + frame + m_edit->verticalScrollBar()->sizeHint().width();
    m_edit->setFixedWidth(areaWidth);
    m_ruler->setFixedWidth(areaWidth);
    const int extra = qRound((AreaLeftTwips + WindowExtraTwips) * logicalDpiX() / 1440.0);
    // The window fits the line, but never narrower than its toolbars: a
    // narrow line would fold their buttons away behind a chevron.
    const int toolbars = std::max(m_toolbar->sizeHint().width(), m_fontBand->sizeHint().width());
    // Only the width changes; the user's height is kept.
    resize(std::max(areaWidth + extra, toolbars), height());
}

void LetterEditor::showLetter(LetterKind kind)
{
    // The preview is switched off first so that editorRtf returns the template, not the resolved
    // text.
    setPreview(false);
    // Edits are only settled while the window is open with a letter in it. If the user cancels,
    // the window comes to the front and keeps the letter it shows.
    if (isVisible() && m_letters.settleEdits(editorRtf()) == ClientLetters::EditsSettled::Cancelled) {
        raise();
        activateWindow();
        return;
    }
    ProgramEdit programEdit(m_letters);
    m_letters.setCurrent(kind);
    m_letters.SetCancelVariables();
    showCurrentLetter();
    show();
    raise();
    activateWindow();
    // Cleared after the new letter is shown, so it starts as unedited.
    m_letters.setEditChanged(false);
}

// The template commands and closing work on the template, not on the
// preview: it is switched off first, as switching it off always does.

void LetterEditor::newTemplate()
{
    setPreview(false);
    using Settled = ClientLetters::EditsSettled;
    const Settled edits = m_letters.settleEdits(editorRtf());
    // Nothing is cleared when the user cancels, when the edits went into a template, or when
    // ClientLetters refuses to replace the client's letter.
    if (edits == Settled::Cancelled || edits == Settled::SavedAsTemplate || !m_letters.mayReplaceClientLetter())
        return;
    m_letters.clearLetter();
}

void LetterEditor::openTemplate()
{
    setPreview(false);
    if (m_letters.settleEdits(editorRtf()) == ClientLetters::EditsSettled::Cancelled)
        return;
    const LetterKind kind = m_letters.current();
    Interaction::FileRequest request;
    request.caption = QStringLiteral("Open Template");
    request.filters = {Letters::templateFilter(kind)};
    request.defaultSuffix = Letters::templateSuffix(kind);
    request.directory = m_letters.letter(kind).directory;
    const auto path = m_letters.ui().chooseOpenFile(request);
    // A cancelled or empty choice opens nothing, and the client's letter must still be replaceable
    // after the dialog.
    if (!path || path->isEmpty() || !m_letters.mayReplaceClientLetter())
        return;
    ProgramEdit programEdit(m_letters);
    m_letters.SetVariablesFromCommonDialog(*path);
}

void LetterEditor::saveAsTemplate()
{
    setPreview(false);
    m_letters.saveAsTemplate(editorRtf());
}

void LetterEditor::assignTemplate()
{
    // In preview the editor holds resolved text, so assigning it would store the client's values
    // in place of the fields. The menu entry and button are disabled then too.
    if (m_resolved)
        return;
    const ClientLetter& letter = m_letters.letter(m_letters.current());
    // A letter with no file name or no directory has nowhere to be saved, so Save As is used
    // instead.
    if (letter.fileName.isEmpty() || letter.directory.isEmpty()) {
        saveAsTemplate();
        return;
    }
    m_letters.assign(editorRtf());
}

void LetterEditor::closeCommand()
{
    closeEditor(ClientLetters::EditChoices::KeepForClient);
}

void LetterEditor::closeEditor(ClientLetters::EditChoices choices)
{
    setPreview(false);
    const ClientLetter& letter = m_letters.letter(m_letters.current());
    const QString proposed = letter.directory + QLatin1Char('/') + letter.fileName;
    // The proposed path is the letter's own file. If the user cancels, the window stays open.
    if (m_letters.settleEdits(editorRtf(), proposed, choices) == ClientLetters::EditsSettled::Cancelled)
        return;
    hide();
}

void LetterEditor::closeEvent(QCloseEvent* event)
{
    // The window is never closed by Qt directly: closeCommand hides it only once the edits are
    // settled, and the object stays alive for the next showLetter.
    event->ignore();
    closeCommand();
}

void LetterEditor::setPreview(bool on)
{
    ProgramEdit programEdit(m_letters);
    // When the state is unchanged, only the check mark is put back in line. The action toggles
    // itself before it triggers, so it may already disagree.
    if (on == m_resolved) {
        m_view->setChecked(on);
        return;
    }
    if (on) {
        // The template's RTF is stashed so that switching the preview off restores the template
        // exactly, fields and all.
        m_stash = editorRtf();
        showText(ResolveTemplateFields(m_stash, {m_letters.clientReturn().fields(), m_profile, m_clock}));
    } else {
        showText(m_stash);
        m_stash.clear();
    }
    m_resolved = on;
    m_view->setChecked(on);
    m_insert->menuAction()->setEnabled(!on);
    // While the preview is on, the Insert menu, the Assign entry and the Save button are disabled,
    // as they all work on the template.
    command(QStringLiteral("mnuAssign"))->setEnabled(!on);
    command(QStringLiteral("tbSave"))->setEnabled(!on);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::ToolTipBase)
                                        : QApplication::palette().color(QPalette::Base));
    m_edit->setPalette(palette);
}

void LetterEditor::pageSetup()
{
    const LetterKind kind = m_letters.current();
    m_margins->setMargins(m_letters.values(kind));
    if (m_margins->exec() != QDialog::Accepted)
        return;
    LetterValues& letter = m_letters.values(kind);
    m_margins->takeMargins(letter);
    // The current text is stored with the new margins, and the editor's width is laid out again
    // for the new line.
    letter.text = editorRtf();
    layOut();
}

void LetterEditor::printCommand()
{
    const LetterKind kind = m_letters.current();
    // The letter as the client receives it: the preview shows it already.
    const QString rtf =
        m_resolved ? editorRtf()
                   : ResolveTemplateFields(editorRtf(), {m_letters.clientReturn().fields(), m_profile, m_clock});
    // The hook, when set, receives the finished RTF and kind, and the printer is not used at all.
    if (m_printHook) {
        m_printHook(rtf, kind);
        return;
    }
    // The printer of the run, as the main window's Print uses it.
    QPrinter& printer = *m_printer;
    Interaction& ui = m_letters.ui();
    if (const std::optional<QString> problem = PrinterSurface::unusable(printer)) {
        ui.tell(*problem + QStringLiteral("\n\nNothing was printed."), QStringLiteral("Print Error"),
                Interaction::Icon::Critical);
        return;
    }
    // choosePdfFile returning false stops the print here, before anything is drawn.
    if (!choosePdfFile(printer, clientPdfProposal(printer, m_letters.clientReturn()), ui))
        return;
    try {
        // Both the drawing and endDocument are inside the try block, so a failure at any step
        // gives the same message and stops before tellPdfWritten.
        PrinterSurface surface(printer);
        drawLetter(surface, rtf, m_letters.values(kind));
        surface.endDocument();
    } catch (const PrintFailure& failure) {
        ui.tell(printErrorText(failure.error, QStringLiteral("The error occurred while printing the letter.")),
                QStringLiteral("Print Error"), Interaction::Icon::Critical);
        return;
    }
    tellPdfWritten(printer, ui);
}

void LetterEditor::printSetup()
{
    setUpPrinter(*m_printer, this);
}

void LetterEditor::undoCommand()
{
    // Without a snapshot from Cut or Paste, the editor's own undo is used. With one, the whole
    // text is set from the plain-text snapshot and the document is prepared again.
    if (m_undoSnapshot.isEmpty()) {
        m_edit->undo();
        return;
    }
    m_edit->setPlainText(m_undoSnapshot);
    prepareLetterDocument(*m_edit->document());
}

void LetterEditor::cutCommand()
{
    // The snapshot is taken before the text changes, so Undo can bring it back.
    m_undoSnapshot = m_edit->toPlainText();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The clipboard receives the selection as plain text only.
    clipboard->setText(m_edit->textCursor().selection().toPlainText());
    m_edit->textCursor().removeSelectedText();
}

void LetterEditor::copyCommand()
{
    QApplication::clipboard()->setText(m_edit->textCursor().selection().toPlainText());
}

void LetterEditor::pasteCommand()
{
    m_undoSnapshot = m_edit->toPlainText();
    m_edit->textCursor().insertText(QApplication::clipboard()->text());
}

void LetterEditor::insertField(const QString& caption)
{
    // In preview nothing is inserted, since the resolved text is not the template.
    if (m_resolved)
        return;
    m_edit->textCursor().insertText(LetterFields::placeholder(caption));
}

void LetterEditor::mergeFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = m_edit->textCursor();
    // The format goes onto the selected text and also becomes the format for the next typed text,
    // then the controls refresh and focus returns to the editor from the toolbar.
    cursor.mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
    showSelectionState();
    m_edit->setFocus();
}

void LetterEditor::setAlignment(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
    m_edit->setFocus();
}

void LetterEditor::toggleBullets()
{
    QTextCursor cursor = m_edit->textCursor();
    QTextDocument* document = m_edit->document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // The toggle removes bullets only when every paragraph from the selection's first to its last
    // is already in a list. Otherwise it bullets them all.
    bool allBulleted = true;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        allBulleted = allBulleted && b.textList();
        if (b == last)
            break;
    }
    // One edit block makes the whole toggle a single undo step.
    cursor.beginEditBlock();
    if (allBulleted) {
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            b.textList()->remove(b);
            QTextCursor at(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            f.setLeftMargin(0);
            f.setTextIndent(0);
            at.setBlockFormat(f);
            if (b == last)
                break;
        }
    } else {
        // The paragraph before the selection lends its list, if it has one, so the new bullets
        // continue it. Otherwise the first paragraph without a list creates a disc list, and the
        // paragraphs after it join that list. For the document's first paragraph, previous() is
        // invalid and has no list.
        QTextList* list = first.previous().textList();
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            QTextCursor at(b);
            QTextBlockFormat f = b.blockFormat();
            f.setLeftMargin(BulletIndent);
            f.setTextIndent(0);
            at.setBlockFormat(f);
            // Paragraphs already in a list keep that list and only get the indent.
            if (!b.textList()) {
                if (list) {
                    list->add(b);
                } else {
                    QTextListFormat bullets;
                    bullets.setStyle(QTextListFormat::ListDisc);
                    bullets.setIndent(0);
                    list = at.createList(bullets);
                }
            }
            if (b == last)
                break;
        }
    }
    cursor.endEditBlock();
    m_edit->setFocus();
}

void LetterEditor::fontsCommand()
{
    const QTextCharFormat current = m_edit->textCursor().charFormat();
    // Each style is ticked only when the whole selection has it. With no selection, the format at
    // the cursor decides. Weights from DemiBold up count as bold.
    m_fonts->setSelectionFormat(
        current, selectionHas([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }),
        selectionHas([](const QTextCharFormat& f) { return f.fontItalic(); }),
        selectionHas([](const QTextCharFormat& f) { return f.fontUnderline(); }),
        selectionHas([](const QTextCharFormat& f) { return f.fontStrikeOut(); }));
    if (m_fonts->exec() != QDialog::Accepted)
        return;
    const QTextCharFormat chosen = m_fonts->chosenFormat();
    // An empty format means the user changed nothing, so the text is left as it was.
    if (!chosen.properties().isEmpty())
        mergeFormat(chosen);
}

bool LetterEditor::selectionHas(const std::function<bool(const QTextCharFormat&)>& test) const
{
    const QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        return test(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // Every fragment that overlaps the selection must pass. Blocks are walked from the one holding
    // the start until one begins at or after the end. With a selection from 5 to 10, a fragment
    // from 0 to 5 is skipped, while one from 8 to 12 is tested.
    for (QTextBlock b = m_edit->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            if (!test(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

void LetterEditor::showFontName(const QString& name)
{
    // MatchFixedString compares without regard to case.
    int face = m_fontNames->findText(name, Qt::MatchFixedString);
    if (face < 0 && !name.isEmpty()) {
        // A font this system does not have keeps its name in the box, in
        // its alphabetical place, as the letter names it.
        face = 0;
        while (face < m_fontNames->count() && m_fontNames->itemText(face).compare(name, Qt::CaseInsensitive) < 0)
            ++face;
        m_fontNames->insertItem(face, name);
    }
    // An empty name that is not in the list leaves the combo as it is.
    if (face >= 0)
        m_fontNames->setCurrentIndex(face);
}

void LetterEditor::showSelectionState()
{
    const QTextCharFormat f = m_edit->textCursor().charFormat();
    const QStringList families = f.fontFamilies().toStringList();
    // Text without its own family or size shows the document's default font.
    showFontName(families.isEmpty() ? m_edit->document()->defaultFont().family() : families.first());
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : m_edit->document()->defaultFont().pointSizeF();
    // The size is cut to whole points, so 10.5 shows as 10. A size outside 5 to 72 leaves the
    // combo on its previous entry.
    const int sizeIndex = m_fontSizes->findText(QString::number(static_cast<int>(size)));
    if (sizeIndex >= 0)
        m_fontSizes->setCurrentIndex(sizeIndex);
    // setChecked emits toggled, not triggered, so refreshing the buttons does not merge any format
    // into the text.
    m_bold->setChecked(selectionHas([](const QTextCharFormat& c) { return c.fontWeight() >= QFont::DemiBold; }));
    m_italic->setChecked(selectionHas([](const QTextCharFormat& c) { return c.fontItalic(); }));
    m_underline->setChecked(selectionHas([](const QTextCharFormat& c) { return c.fontUnderline(); }));
}

void LetterEditor::textChangedByUser()
{
    // Changes made under a ProgramEdit are ignored, so loading, previewing and opening do not mark
    // the letter or the return changed.
    if (m_letters.programEditing())
        return;
    m_letters.setEditChanged(true);
    m_letters.clientReturn().MarkChanged();
}

void LetterEditor::contentsChange(int position, int, int added)
{
    if (m_letters.programEditing() || added <= 0)
        return;
    QTextDocument* document = m_edit->document();
    // Each double quote that is typed or pasted becomes a single quote. The count is capped by
    // characterCount in case the document has shrunk. The replacement has the same length, so the
    // positions still to be checked do not move. The nested contentsChange it fires sees a single
    // quote and changes nothing.
    for (int i = position; i < position + added && i < document->characterCount(); ++i) {
        if (document->characterAt(i) != u'"')
            continue;
        QTextCursor cursor(document);
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        // Joining the previous edit block makes the replacement undo together with the typing that
        // brought the quote.
        cursor.joinPreviousEditBlock();
        cursor.insertText(QStringLiteral("'"));
        cursor.endEditBlock();
    }
}

void LetterEditor::updateStatus()
{
    const QDateTime now = m_clock.now();
    // The C locale keeps the month, day and 12-hour time formats independent of the system
    // language.
    m_date->setText(QLocale::c().toString(now.date(), QStringLiteral("M/d/yyyy")));
    m_time->setText(QLocale::c().toString(now.time(), QStringLiteral("h:mm AP")));
    m_insertMode->setText(m_edit->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
    m_capsLock->setText(m_capsLockOn ? QStringLiteral("CAPS") : QString());
}

bool LetterEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress)
        followCapsLock(*static_cast<QKeyEvent*>(event));
    // The filter only watches: the base class's result is returned, so every key still reaches the
    // editor.
    return QMainWindow::eventFilter(watched, event);
}

void LetterEditor::followCapsLock(const QKeyEvent& key)
{
    // No portable call tells the lock's state: the Caps Lock key turns it
    // over, and a letter typed tells it for sure (upper case without Shift,
    // or lower case with it, means the lock is on).
    const bool was = m_capsLockOn;
    if (key.key() == Qt::Key_CapsLock) {
        m_capsLockOn = !m_capsLockOn;
    } else if (key.text().size() == 1 && key.text().front().isLetter() &&
               key.text().front().isUpper() != key.text().front().isLower()) {
        const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
        // A cased letter that disagrees with Shift means the lock is on. For example, "A" typed
        // without Shift gives true != false, so the lock is on, and "a" typed with Shift gives
        // false != true, also on. Letters without case are skipped by the test above.
        m_capsLockOn = key.text().front().isUpper() != shift;
    }
    // The panel is only redrawn when the guess changes.
    if (m_capsLockOn != was)
        updateStatus();
}
