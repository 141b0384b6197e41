/*
 * Tells the user, with an exclamation icon and the title "Settings Not Saved", why the settings
 * could not be saved to the given file.
 */
#include "document/SettingsMessages.h"

#include "io/SettingsFile.h"
#include "model/Interaction.h"

void tellSettingsFailure(Interaction& ui, const SettingsFailure& failure, const QString& path)
{
    ui.tell(settingsFailureText(failure, path), QStringLiteral("Settings Not Saved"), Interaction::Icon::Exclamation);
}
