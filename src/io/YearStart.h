#pragma once

#include <QString>

class SettingsFile;
class PreparerProfile;
struct DefaultFolders;

// The first start of the program year on this machine: the year marker
// "VARNO16.int" beside the settings file is missing. Creates the marker, then
// carries last year's settings into this year's sections. Returns false, doing
// nothing, when the marker already exists. Failures are ignored.
bool runFirstStartOfYear(SettingsFile& settings, PreparerProfile& profile, DefaultFolders& folders,
                         const QString& clientFolder);

// Where the year marker lives: beside the settings file.
QString yearMarkerPath(const SettingsFile& settings);
