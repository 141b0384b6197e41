#pragma once

#include <QString>

#include <functional>

class ClientReturn;
class Interaction;
class QWidget;
class SchedulesScreen;

// File > "Import Schedule Rows..." and "Export Schedules...": schedule rows
// from a client's CSV or tab-separated file, entered as a paste is, and
// every schedule that holds rows written out as CSV files.
class ScheduleFileCommands {
public:
    // `folder` answers where the file dialogs start (the client file's
    // folder, else this year's default folder).
    ScheduleFileCommands(ClientReturn& clientReturn, Interaction& ui, std::function<QString()> folder);

    // Asks for the file, shows the column mapping and enters the rows into
    // the schedules screen.
    void importRows(SchedulesScreen& screen, QWidget* parent);
    // Asks for a folder and writes one CSV file per schedule and location.
    void exportSchedules();

private:
    ClientReturn& m_return;
    Interaction& m_ui;
    std::function<QString()> m_folder;
};
