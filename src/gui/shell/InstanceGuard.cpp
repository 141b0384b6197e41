/*
 * Tries the per-user lock file once, without waiting; failing to take it means another copy runs.
 */
#include "gui/shell/InstanceGuard.h"

#include <QDir>
#include <QStandardPaths>

InstanceGuard::InstanceGuard()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(folder + QStringLiteral("/varno.lock"));
    m_held = m_lock->tryLock(0);
}
