#pragma once

#include <QString>

class Interaction;
struct SettingsFailure;

// Tells the user that the settings were not saved in the file at `path`, and why.
void tellSettingsFailure(Interaction& ui, const SettingsFailure& failure, const QString& path);
