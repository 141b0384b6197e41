#include "io/SettingsFile.h"

#include "io/LocalFiles.h"
#include "io/WholeSaveFile.h"
#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// Marks a settings file written as UTF-8; a file without it is Windows-1252,
// as last year's program wrote it.
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

QString decodeSettings(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return Cp1252::decode(bytes);
}

// The first `count` characters of the text and how many there were; a
// character outside the Basic Multilingual Plane counts as one.
std::pair<QString, int> leftCharacters(const QString& text, int count)
{
    qsizetype end = 0;
    int taken = 0;
    while (taken < count && end < text.size()) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
        ++taken;
    }
    return {text.left(end), taken};
}

std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QString> keyOf(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    return line.left(equals).trimmed();
}

QStringList parsedLines(const QByteArray& bytes)
{
    QString text = decodeSettings(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The file's bytes; empty when there is no file; nothing, with the error,
// when it is there and cannot be read.
std::optional<QByteArray> readSettingsFile(const QString& path, SystemError& error)
{
    QFile file;
    if (const std::optional<SystemError> refused = LocalFiles::openForReading(file, path)) {
        if (refused->number == ENOENT || refused->number == ENOTDIR)
            return QByteArray();
        error = *refused;
        return std::nullopt;
    }
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = SystemError::last(EIO);
        return std::nullopt;
    }
    return bytes;
}

// A value stays on its own line: line breaks inside it become blanks.
QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Replaces the key's line in the section, or adds it after the section's last
// filled line, or adds the section at the end.
void placeEntry(QStringList& lines, const QString& section, const QString& key, const QString& entry)
{
    qsizetype start = 0;
    while (start < lines.size()) {
        const auto name = sectionName(lines[start]);
        if (name && sameName(*name, section))
            break;
        ++start;
    }
    if (start == lines.size()) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
        return;
    }
    qsizetype lastFilled = start;
    for (qsizetype i = start + 1; i < lines.size() && !sectionName(lines[i]); ++i) {
        const auto lineKey = keyOf(lines[i]);
        if (lineKey && sameName(*lineKey, key)) {
            lines[i] = entry;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            lastFilled = i;
    }
    lines.insert(lastFilled + 1, entry);
}

} // namespace

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

QString SettingsFile::locate(const QProcessEnvironment& env)
{
    const QString variable = Edition::settingsEnvironmentVariable();
    const QStringList names = env.keys();
    for (const QString& name : names) {
        if (!sameName(name, variable))
            continue;
        const QString value = env.value(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    QString configHome = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    if (configHome.isEmpty() || QDir::isRelativePath(configHome))
        configHome = env.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.config");
    return configHome + QStringLiteral("/varno/") + Edition::settingsFileName();
}

QString SettingsFile::folder() const
{
    return QFileInfo(m_path).absolutePath() + QLatin1Char('/');
}

QString SettingsFile::stampOnDisk() const
{
    struct stat status {};
    if (::stat(FileNames::encode(m_path).constData(), &status) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3.%4")
        .arg(status.st_ino)
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec);
}

const QStringList& SettingsFile::lines() const
{
    if (m_path.isEmpty())
        return m_lines;
    const QString stamp = stampOnDisk();
    if (stamp == m_stamp && !m_readFailure)
        return m_lines;
    SystemError error;
    const std::optional<QByteArray> bytes = m_reader ? m_reader(m_path, error) : readSettingsFile(m_path, error);
    if (!bytes) {
        // What was read before stays readable; nothing is saved until the
        // file reads again.
        m_readFailure = error;
        m_stamp.clear();
        return m_lines;
    }
    m_readFailure.reset();
    m_lines = parsedLines(*bytes);
    m_stamp = stamp;
    return m_lines;
}

SettingValue SettingsFile::ReadSetting(const QString& section, const QString& key) const
{
    return ReadSettings(section, {key}).front();
}

std::vector<SettingValue> SettingsFile::ReadSettings(const QString& section, const QStringList& keys) const
{
    std::vector<SettingValue> values(static_cast<size_t>(keys.size()));
    std::vector<bool> found(values.size());
    bool inSection = false;
    for (const QString& line : lines()) {
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyOf(line);
        if (!lineKey)
            continue;
        // The first line of a key is the one read.
        for (size_t k = 0; k < values.size(); ++k) {
            if (found[k] || !sameName(*lineKey, keys[static_cast<qsizetype>(k)]))
                continue;
            const auto [raw, length] = leftCharacters(line.mid(line.indexOf(QLatin1Char('=')) + 1), ReadLimit);
            values[k] = {raw.trimmed(), length};
            found[k] = true;
        }
    }
    return values;
}

std::optional<SettingsFailure> SettingsFile::WriteSetting(const QString& section, const QString& key,
                                                          const QString& value)
{
    if (m_path.isEmpty())
        return std::nullopt;
    m_pending.push_back({section, key, value});
    return m_holds > 0 ? std::nullopt : save();
}

void SettingsFile::hold()
{
    ++m_holds;
}

std::optional<SettingsFailure> SettingsFile::release(Telling telling)
{
    if (m_holds > 0 && --m_holds > 0)
        return std::nullopt;
    return save(telling);
}

std::optional<SettingsFailure> SettingsFile::save(Telling telling)
{
    const std::vector<Entry> pending = std::exchange(m_pending, {});
    if (pending.empty())
        return std::nullopt;
    QStringList updated = lines();
    if (m_readFailure) {
        const SettingsFailure failure{SettingsFailure::Kind::Unreadable, *m_readFailure};
        if (!m_unreadableTold && telling == Telling::Handler && m_unreadableHandler)
            m_unreadableHandler(failure);
        m_unreadableTold = m_unreadableTold || telling == Telling::Caller || static_cast<bool>(m_unreadableHandler);
        return failure;
    }
    for (const Entry& entry : pending)
        placeEntry(updated, entry.section, entry.key, entry.key + QLatin1Char('=') + singleLine(entry.value));

    const QFileInfo existing(m_path);
    QDir().mkpath(existing.absolutePath());
    WholeSaveFile file(m_path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return SettingsFailure{SettingsFailure::Kind::NotSaved, SystemError::last(EIO)};
    // It holds the preparer's SSN, FEIN and PTIN: readable by its owner only,
    // or as much less as the file allowed already.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    file.setPermissions(existing.exists() ? existing.permissions() & ownerOnly : ownerOnly);
    // UTF-8 keeps every character of a path; the mark tells the reader.
    const QByteArray bytes =
        QByteArray(Utf8Bom) + (updated.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return SettingsFailure{SettingsFailure::Kind::NotSaved, SystemError::last(EIO)};
    m_lines = updated;
    m_stamp = stampOnDisk();
    return std::nullopt;
}

QString settingsFailureText(const SettingsFailure& failure, const QString& path)
{
    const QString sentence = failure.kind == SettingsFailure::Kind::Unreadable
                                 ? QStringLiteral("The settings file %1 could not be read, so the settings were not "
                                                  "saved: saving would have replaced the settings it holds.")
                                       .arg(path)
                                 : QStringLiteral("The settings could not be saved in %1.").arg(path);
    return failureText(sentence, {}, failure.error,
                       QStringLiteral("The settings file was not changed; the changes last until the program ends."));
}
