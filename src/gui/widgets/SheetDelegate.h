#pragma once

#include <QStyledItemDelegate>

class SheetView;
struct CellFormat;

// The cell editors of a SheetView: a line edit made for the cell's kind (text
// with its maximum length, a picture mask, a number). What was typed reaches
// the record only when the cell's format accepts it, as the format shows it.
class SheetDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SheetDelegate(SheetView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // What the editor holds, as the cell's format reads it.
    static QString typedText(const QWidget* editor);
    // Stores what was typed into the cell when its format accepts it.
    void storeTyped(const QString& typed, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    SheetView* m_view;
};
