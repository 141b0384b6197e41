/*
 * Creates a frameless line-edit editor for each cell according to the cell's format from the
 * view's model layout. Text cells get a length limit and the quote rule, picture cells an input
 * mask, and number cells a character validator. Typed text is stored only in the format's accepted
 * form; a refusal beeps and, when a reason is given, emits entryRefused on the view.
 */
#include "gui/widgets/SheetDelegate.h"

#include "engine/CellFormat.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "gui/widgets/SheetModel.h"
#include "gui/widgets/SheetView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The input mask of a picture: '9' places take an optional digit, a blank
// stands where nothing is typed.
QString inputMaskOf(QLatin1StringView picture)
{
    QString mask;
    for (const char ch : picture) {
        const QLatin1Char c(ch);
        if (c == QLatin1Char('9'))
            mask += QLatin1Char('0');
        else
            mask += QLatin1Char('\\') + c;
    }
    // The blank after ';' is the prompt character, so picture "99-99" becomes "00\-00; ".
    return mask + QStringLiteral("; ");
}

// Signs, digits, separators and one decimal point; the format decides.
QValidator* numberValidator(QObject* parent)
{
    // Checks characters only, so "1,2,3.5" passes here; the cell format's accept decides the
    // value.
    static const QRegularExpression pattern(QStringLiteral("[-+]?[0-9,]*\\.?[0-9]*"));
    return new QRegularExpressionValidator(pattern, parent);
}

const char* const PictureProperty = "varnoPicture";

} // namespace

SheetDelegate::SheetDelegate(SheetView* view) : QStyledItemDelegate(view), m_view(view) {}

QWidget* SheetDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The layout counts from 1, so model row 0 and column 0 is cell 1,1.
    const CellFormat format = m_view->sheetModel().layout().format(index.row() + 1, index.column() + 1);
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    switch (format.kind) {
    case CellFormat::Kind::Text:
        if (format.maxLength > 0)
            edit->setMaxLength(format.maxLength);
        applyQuoteToApostrophe(edit);
        break;
    case CellFormat::Kind::Picture:
        edit->setInputMask(inputMaskOf(format.picture));
        // Marks picture editors so that typedText reads the shown text.
        edit->setProperty(PictureProperty, true);
        break;
    case CellFormat::Kind::Number:
        edit->setValidator(numberValidator(edit));
        edit->setAlignment(Qt::AlignRight);
        break;
    }
    QPalette palette = edit->palette();
    // Gives the editor the cell's background brush, so editing keeps the cell's colour.
    palette.setBrush(QPalette::Base, index.data(Qt::BackgroundRole).value<QBrush>());
    edit->setPalette(palette);
    return edit;
}

void SheetDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void SheetDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    storeTyped(typedText(editor), index);
}

// For a picture, displayText keeps the blanks at unfilled places, so the format sees the full
// picture width; text() would leave them out.
QString SheetDelegate::typedText(const QWidget* editor)
{
    const auto* edit = static_cast<const QLineEdit*>(editor);
    return edit->property(PictureProperty).toBool() ? edit->displayText() : edit->text();
}

void SheetDelegate::storeTyped(const QString& typed, const QModelIndex& index) const
{
    SheetModel& model = m_view->sheetModel();
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const CellFormat format = model.layout().format(row, column);
    // The stored value is the accepted form, which may differ from the typed text. A refused entry
    // leaves the model unchanged.
    const std::optional<QString> accepted = format.accept(typed);
    if (!accepted) {
        QApplication::beep();
        if (const QString why = format.refusal(typed); !why.isEmpty())
            Q_EMIT m_view->entryRefused(row, column, why);
        return;
    }
    model.storeEntry(row, column, *accepted);
}

// The view's editorKeyPress gets each key first, and a true result consumes it. Otherwise the
// standard delegate handling of keys such as Tab, Enter and Escape applies.
bool SheetDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress &&
        m_view->editorKeyPress(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
