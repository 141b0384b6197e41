#pragma once

#include "print/Code39Barcode.h"
#include "print/FormIdNumber.h"

#include <QWidget>

// The barcode of a form's identification number as the screens show it,
// above the framed number; drawn by the same renderer as the printed form.
class FormBarcodePicture : public QWidget {
    Q_OBJECT

public:
    explicit FormBarcodePicture(FormPage page, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Code39Barcode m_barcode;
};
