#pragma once

#include <QDialog>
#include <functional>

// "About Varno Extensions": the program's picture beside its title, version
// and maker, and a warning against unauthorized copying. "OK" (also Escape)
// closes it; "&System Info..." shows the system information window.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    AboutBox(std::function<void()> showSystemInfo, QWidget* parent = nullptr);

    // "Version 16.6.1": the program version's major, minor and revision.
    static QString versionLine();
};
