#pragma once

#include <QAbstractSpinBox>
#include <optional>

// The copies box: free text with an up-down control beside it. The arrows,
// the Up and Down keys and the mouse wheel step the text: up gives its value
// plus 1; down gives the value minus 1, or " 0" once the value is 0 or less.
// The text itself may be anything the user typed of a whole number.
class CopiesBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit CopiesBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    // The value the steps count from: the leading whole number of the text,
    // 0 when it starts with none.
    int numericValue() const;
    // The copies to print: the text as a whole number, negatives as 0;
    // nothing when the text is not a number.
    std::optional<int> copies() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};
