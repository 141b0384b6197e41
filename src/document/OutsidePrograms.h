#pragma once

#include <QString>
#include <QStringList>

class Interaction;

// The outside programs the Help menu starts: the updater and the web browser.
// A program that cannot be started is told; nothing else changes.
namespace OutsidePrograms {

// Starts the updater from `programFolder` on its own; when it cannot be
// started tells "Update.exe not found at " and the folder. True when it
// started.
bool startUpdater(Interaction& ui, const QString& programFolder);

// Shows the maker's home page in the web browser; true when a browser took
// it, else the failure is told.
bool openHomePage(Interaction& ui);

// What a support call needs: the program and its version, the system, the Qt
// version, the printers, the settings file and the folders in use, one item a
// line.
struct SystemFacts {
    QString settingsFile;
    QString programFolder;
    QString documentsFolder;
    QString thisYearFolder;
    QString lastYearFolder;
    QString helpFile;
    QStringList printers;
    QString defaultPrinter;
};
QString systemInfoText(const SystemFacts& facts);

} // namespace OutsidePrograms
