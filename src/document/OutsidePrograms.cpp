/*
 * Starts programs outside the application for the Help menu and builds the text a support call
 * needs. Each starter returns whether the start worked and, when it did not, tells the user
 * through the Interaction passed in; it changes nothing else. systemInfoText takes the facts the
 * caller gathered, such as paths and printers, and adds what Qt reports about the program and the
 * system, one labelled item per line.
 */
#include "document/OutsidePrograms.h"

#include "model/Edition.h"
#include "model/Interaction.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QSysInfo>
#include <QUrl>

namespace OutsidePrograms {

bool startUpdater(Interaction& ui, const QString& programFolder)
{
    // Trailing slashes are cut but never the last character, so a root "/" stays "/", while
    // "C:/Apps/" becomes "C:/Apps" and the program path gets exactly one slash before the
    // updater's name.
    QString folder = programFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString program = folder + QLatin1Char('/') + Edition::updaterName();
    // The updater runs detached, with no arguments and the folder as its working directory, so it
    // is not tied to this process.
    if (QProcess::startDetached(program, {}, folder))
        return true;
    ui.tell(QStringLiteral("Update.exe not found at ") + folder, QString());
    return false;
}

bool openHomePage(Interaction& ui)
{
    if (QDesktopServices::openUrl(QUrl(Edition::makerHomePage())))
        return true;
    ui.tell(QStringLiteral("No web browser could be started to show ") + Edition::makerHomePage() +
                QStringLiteral(".\n\nOpen that address in your browser to visit the home page."),
            QStringLiteral("Brennick Home Page"), Interaction::Icon::Exclamation);
    return false;
}

QString systemInfoText(const SystemFacts& facts)
{
    // Empty facts read "(none)", so every line keeps its label followed by some value.
    const auto orNone = [](const QString& text) { return text.isEmpty() ? QStringLiteral("(none)") : text; };
    QStringList lines;
    lines << Edition::applicationTitle() + QStringLiteral(", version ") + QCoreApplication::applicationVersion();
    lines << QStringLiteral("System: ") + QSysInfo::prettyProductName() + QStringLiteral(" (") +
                 QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(", ") +
                 QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
    lines << QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion());
    // Printer names are joined with ", ", e.g. "A, B"; an empty list reads "(none installed)"
    // instead.
    lines << QStringLiteral("Printers: ") + (facts.printers.isEmpty() ? QStringLiteral("(none installed)")
                                                                      : facts.printers.join(QStringLiteral(", ")));
    lines << QStringLiteral("Default printer: ") + orNone(facts.defaultPrinter);
    lines << QStringLiteral("Settings file: ") + orNone(facts.settingsFile);
    lines << QStringLiteral("Program folder: ") + orNone(facts.programFolder);
    lines << QStringLiteral("Documents folder: ") + orNone(facts.documentsFolder);
    lines << QStringLiteral("This year's client folder: ") + orNone(facts.thisYearFolder);
    lines << QStringLiteral("Last year's client folder: ") + orNone(facts.lastYearFolder);
    // The help file gets "(not found)" rather than "(none)" when empty.
    lines << QStringLiteral("Help file: ") +
                 (facts.helpFile.isEmpty() ? QStringLiteral("(not found)") : facts.helpFile);
    return lines.join(QLatin1Char('\n'));
}

} // namespace OutsidePrograms
