#pragma once

#include <QWidget>

// The ruler above the editing area: inches and their eighths along the
// printed line.
class Ruler : public QWidget {
    Q_OBJECT

public:
    explicit Ruler(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
