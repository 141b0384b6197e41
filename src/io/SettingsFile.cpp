/*
 * Keeps the settings file's text in memory and writes keys back to it. text() gets the bytes from
 * readSettingsFile or from a reader a test sets, decodes them by their byte-order mark, and keeps
 * the parsed SettingsText with a stamp of the file's inode, size and change time, so reads parse
 * the file again only when the stamp changes or the last read failed. WriteSetting queues entries,
 * and save(), run at once or by the last release(), applies the queue to a copy of the current
 * text and replaces the file whole. While the file cannot be read, every save is refused.
 */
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
    // The three bytes of the mark are skipped so the text does not begin with a U+FEFF character.
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return Cp1252::decode(bytes);
}

// The first `count` characters of the text and how many there were; a
// character outside the Basic Multilingual Plane counts as one.
std::pair<QString, int> leftCharacters(const QString& text, int count)
{
    // Counts characters rather than UTF-16 units. For example, with a count of 2 and the text "a",
    // then a character stored as a surrogate pair, then "b", `end` reaches 3 and `taken` 2, so the
    // result is "a" and the pair. A high surrogate with no low one after it counts as one
    // character.
    qsizetype end = 0;
    int taken = 0;
    while (taken < count && end < text.size()) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
        ++taken;
    }
    return {text.left(end), taken};
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's bytes; empty when there is no file; nothing, with the error,
// when it is there and cannot be read.
std::optional<QByteArray> readSettingsFile(const QString& path, SystemError& error)
{
    QFile file;
    if (const std::optional<SystemError> refused = LocalFiles::openForReading(file, path)) {
        // A missing file or folder reads as empty bytes and so as an empty text. Only other errors
        // stop the read and keep later saves from replacing the file.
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
    // CR and LF are replaced one by one, so a CR LF inside a value becomes two blanks.
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

} // namespace

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

QString SettingsFile::locate(const QProcessEnvironment& env)
{
    const QString variable = Edition::settingsEnvironmentVariable();
    const QStringList names = env.keys();
    // The variable's name is matched without regard to letter case, and the first match with a
    // value that is not blank once trimmed wins. A match that holds only blanks is passed over.
    for (const QString& name : names) {
        if (!sameName(name, variable))
            continue;
        const QString value = env.value(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    QString configHome = env.value(QStringLiteral("XDG_CONFIG_HOME"));
    // An empty or relative XDG_CONFIG_HOME is ignored and "~/.config" is used in its place. HOME
    // falls back to Qt's home path when the variable is unset.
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
    // Any change to the inode, size or modification time down to nanoseconds changes the stamp,
    // and so does a file that is replaced atomically under the same name. "none" stands for a file
    // stat() cannot see.
    struct stat status {};
    if (::stat(FileNames::encode(m_path).constData(), &status) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2 %3.%4")
        .arg(status.st_ino)
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec);
}

const SettingsText& SettingsFile::text() const
{
    // A SettingsFile kept nowhere has no file to read, so it always gives back its empty text.
    if (m_path.isEmpty())
        return m_text;
    const QString stamp = stampOnDisk();
    // A failed read forces a new read even when the stamp is unchanged.
    if (stamp == m_stamp && !m_readFailure)
        return m_text;
    SystemError error;
    const std::optional<QByteArray> bytes = m_reader ? m_reader(m_path, error) : readSettingsFile(m_path, error);
    if (!bytes) {
        // What was read before stays readable; nothing is saved until the
        // file reads again.
        m_readFailure = error;
        // Clearing the stamp makes the next call read the file again, whatever its stamp.
        m_stamp.clear();
        return m_text;
    }
    m_readFailure.reset();
    m_text = SettingsText(decodeSettings(*bytes));
    m_stamp = stamp;
    return m_text;
}

SettingValue SettingsFile::ReadSetting(const QString& section, const QString& key) const
{
    return ReadSettings(section, {key}).front();
}

std::vector<SettingValue> SettingsFile::ReadSettings(const QString& section, const QStringList& keys) const
{
    const SettingsText& current = text();
    std::vector<SettingValue> values;
    values.reserve(static_cast<size_t>(keys.size()));
    for (const QString& key : keys) {
        const QString* line = current.line(section, key);
        if (!line) {
            values.emplace_back();
            continue;
        }
        // The key's line is known to hold "=", because keyOf indexed only such lines. The value
        // starts after the first "=" and is cut to ReadLimit characters before it is trimmed. For
        // example, " abc " gives "abc" with a length of 5. A missing key gives a default
        // SettingValue with a length of 0.
        const auto [raw, length] = leftCharacters(line->mid(line->indexOf(QLatin1Char('=')) + 1), ReadLimit);
        values.push_back({raw.trimmed(), length});
    }
    return values;
}

std::optional<SettingsFailure> SettingsFile::WriteSetting(const QString& section, const QString& key,
                                                          const QString& value)
{
    if (m_path.isEmpty())
        return std::nullopt;
    m_pending.push_back({section, key, value});
    // While a hold is open the entry only waits in the queue, and the last release() saves it.
    return m_holds > 0 ? std::nullopt : save();
}

void SettingsFile::hold()
{
    ++m_holds;
}

std::optional<SettingsFailure> SettingsFile::release(Telling telling)
{
    // With two holds, the first release lowers the count to 1 and returns. The second lowers it to
    // 0 and saves. A release with no hold open still saves.
    if (m_holds > 0 && --m_holds > 0)
        return std::nullopt;
    return save(telling);
}

std::optional<SettingsFailure> SettingsFile::save(Telling telling)
{
    // The queue is emptied before anything can fail, so entries refused below are not tried again
    // by a later save.
    const std::vector<Entry> pending = std::exchange(m_pending, {});
    if (pending.empty())
        return std::nullopt;
    // Edits go to a copy, so m_text keeps the file's text unless the commit succeeds.
    SettingsText updated = text();
    if (m_readFailure) {
        const SettingsFailure failure{SettingsFailure::Kind::Unreadable, *m_readFailure};
        if (!m_unreadableTold && telling == Telling::Handler && m_unreadableHandler)
            m_unreadableHandler(failure);
        // The handler runs at most once in the run. When the caller was told, or a handler was
        // set, later refusals no longer call it, even ones with Telling::Handler.
        m_unreadableTold = m_unreadableTold || telling == Telling::Caller || static_cast<bool>(m_unreadableHandler);
        return failure;
    }
    for (const Entry& entry : pending)
        updated.place(entry.section, entry.key, entry.key + QLatin1Char('=') + singleLine(entry.value));

    const QFileInfo existing(m_path);
    QDir().mkpath(existing.absolutePath());
    WholeSaveFile file(m_path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return SettingsFailure{SettingsFailure::Kind::NotSaved, SystemError::last(EIO)};
    // It holds the preparer's SSN, FEIN and PTIN: readable by its owner only,
    // or as much less as the file allowed already.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Masking keeps only the owner's read and write bits the file already had. For example, 0644
    // becomes 0600 and 0400 stays 0400. A new file gets 0600.
    file.setPermissions(existing.exists() ? existing.permissions() & ownerOnly : ownerOnly);
    // UTF-8 keeps every character of a path; the mark tells the reader.
    const QByteArray bytes = QByteArray(Utf8Bom) + updated.joined(u"\r\n").toUtf8();
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return SettingsFailure{SettingsFailure::Kind::NotSaved, SystemError::last(EIO)};
    m_text = std::move(updated);
    // The stamp of the file just written is kept, so the next read does not parse the program's
    // own save again.
    m_stamp = stampOnDisk();
    return std::nullopt;
}

QString settingsFailureText(const SettingsFailure& failure, const QString& path)
{
    // The sentence depends on the failure's kind: a refusal because the file could not be read, or
    // a write that failed.
    const QString sentence = failure.kind == SettingsFailure::Kind::Unreadable
                                 ? QStringLiteral("The settings file %1 could not be read, so the settings were not "
                                                  "saved: saving would have replaced the settings it holds.")
                                       .arg(path)
                                 : QStringLiteral("The settings could not be saved in %1.").arg(path);
    return failureText(sentence, {}, failure.error,
                       QStringLiteral("The settings file was not changed; the changes last until the program ends."));
}
