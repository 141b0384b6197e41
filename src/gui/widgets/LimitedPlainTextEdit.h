#pragma once

#include <QPlainTextEdit>

// A multi-line text box that holds at most a given number of characters as
// the text is stored, each line break counting as the two characters CR LF.
// A key that would go beyond the limit is refused; a paste or a drop takes
// only what still fits.
class LimitedPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LimitedPlainTextEdit(int limit, QWidget* parent = nullptr);

    // The text with its lines ending in CR LF.
    QString storedText() const;
    // Shows a stored text; its line breaks may be CR LF, LF or CR.
    void setStoredText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // How many stored characters may still be added, the selection being
    // replaced.
    int room() const;

    int m_limit;
};
