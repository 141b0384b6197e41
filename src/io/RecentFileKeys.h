#pragma once

#include <QString>

// The recently used client files kept in the settings file's files-opened
// section: FILE1 (newest) to FILE5.
inline constexpr int RecentFileCount = 5;

// The key of the recent file `number`, 1 to RecentFileCount.
inline QString recentFileKey(int number)
{
    return QStringLiteral("FILE") + QString::number(number);
}
