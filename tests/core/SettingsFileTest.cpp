/*
 * Exercises SettingsFile, the INI store behind the preparer profile, the default folders and the
 * recent files. Each write rewrites the file in UTF-8 with a leading byte order mark and CR LF
 * line ends, keeping every line it does not change. Reads match sections and keys in any letter
 * case and cap values at 143 characters. An instance reads the file once and again only after it
 * changes on disk, hold and release group several writes into one save, and injected readers and a
 * file size limit make reads and saves fail. The free tests cover where the file is located, the
 * first start of a new year and the profile's loading rules.
 */
#include "io/SettingsFile.h"
#include "document/RecentFiles.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/YearStart.h"
#include "model/Edition.h"
#include "model/Paths.h"

#include "../support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the raw bytes of a file, or empty bytes when it cannot be opened, so a missing file
// compares as empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper ends only this helper on failure, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SettingsTest : public testing::Test {
protected:
    QTemporaryDir dir;
    // Each test starts from a fresh temporary folder, so the file does not exist until the first
    // write.
    SettingsFile settings{dir.filePath(QStringLiteral("VARNO.INI"))};
};

} // namespace

TEST_F(SettingsTest, ReadsBackWhatWasWrittenWhateverTheLetterCase)
{
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("BILLING RATE"), QStringLiteral("$75.00"));
    settings.WriteSetting(QStringLiteral("varno2016"), QStringLiteral("Preparer"), QStringLiteral("Ann Lee"));
    settings.WriteSetting(QStringLiteral("FILESOPENED2016"), QStringLiteral("FILE1"), QStringLiteral("/c/ACME.D16"));
    // This write differs from the first only in letter case, so it replaces that line and the key
    // takes the new spelling. The section keeps the spelling of its first write.
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("billing rate"), QStringLiteral("$80.00"));

    const SettingValue rate = settings.ReadSetting(QStringLiteral("Varno2016"), QStringLiteral("Billing Rate"));
    EXPECT_EQ(rate.value, QStringLiteral("$80.00"));
    // length counts the characters of the value, six for $80.00.
    EXPECT_EQ(rate.length, 6);
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER")).value,
              QStringLiteral("Ann Lee"));
    // The file begins with the byte order mark and uses CR LF, and a key written to an existing
    // section follows its last key.
    EXPECT_EQ(contents(settings.path()),
              QByteArray("\xEF\xBB\xBF[VARNO2016]\r\nbilling rate=$80.00\r\nPreparer=Ann Lee\r\n"
                         "[FILESOPENED2016]\r\nFILE1=/c/ACME.D16\r\n"));

    // Several keys from one read: in the order asked, a missing one empty,
    // a key of another section not taken.
    const std::vector<SettingValue> values =
        settings.ReadSettings(QStringLiteral("varno2016"),
                              {QStringLiteral("PREPARER"), QStringLiteral("FILE1"), QStringLiteral("Billing Rate")});
    // ReadSettings answers in the order asked. FILE1 lives in another section, so it comes back
    // empty.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].value, QStringLiteral("Ann Lee"));
    EXPECT_FALSE(values[1].hasValue());
    EXPECT_EQ(values[2].value, QStringLiteral("$80.00"));
}

TEST_F(SettingsTest, ValueLengthsAndTrimming)
{
    const QString long200(200, QLatin1Char('x'));
    // length is the stored count capped at 143 characters, and value is that text trimmed. So
    // three spaces give an empty value of length 3, and hasValue follows length rather than the
    // trimmed text.
    const struct {
        QString stored;
        QString value;
        int length;
    } cases[] = {
        {long200, QString(143, QLatin1Char('x')), 143},
        // Characters are counted, whatever their encoding takes.
        {QString(150, QChar(0x6587)), QString(143, QChar(0x6587)), 143},
        {QStringLiteral("\U0001F600").repeated(150), QStringLiteral("\U0001F600").repeated(143), 143},
        {QStringLiteral("   "), QString(), 3},
        {QStringLiteral("  Ann Lee  "), QStringLiteral("Ann Lee"), 11},
        {QString(), QString(), 0},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same key, so each read sees only its own value.
        settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"), c.stored);
        const SettingValue read = settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"));
        EXPECT_EQ(read.value, c.value) << c.stored.toStdString();
        EXPECT_EQ(read.length, c.length) << c.stored.toStdString();
        EXPECT_EQ(read.hasValue(), c.length > 0);
    }
}

TEST_F(SettingsTest, MissingOrUnreadableFileReadsAsEmptyAndFailedWriteIsSilent)
{
    // With no file yet, a read gives length 0.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER")).length, 0);

    // The folder part of this path is made a plain file, so the write cannot create VARNO.INI. It
    // reports nothing, and the read stays empty.
    SettingsFile blocked(dir.filePath(QStringLiteral("plain-file/VARNO.INI")));
    writeBytes(dir.filePath(QStringLiteral("plain-file")), "not a folder");
    blocked.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"), QStringLiteral("Ann"));
    EXPECT_EQ(blocked.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER")).length, 0);
}

TEST_F(SettingsTest, KeepsOtherLinesAndReadsAnyLineEnd)
{
    // The file mixes LF, lone CR and CR LF line ends, and a blank line ends a section.
    writeBytes(settings.path(),
               "[Other]\nA=1\r[VARNO2016]\r\nSSN=123-45-6789\n\n[DEFAULTDIRECTORIES2016]\nTHISYEAR=/data\n");
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN"), QStringLiteral("P1234567"));
    // On rewrite every line end becomes CR LF and the mark is added. PTIN goes right after the
    // section's last key, before the blank line.
    EXPECT_EQ(contents(settings.path()),
              QByteArray("\xEF\xBB\xBF[Other]\r\nA=1\r\n[VARNO2016]\r\nSSN=123-45-6789\r\nPTIN=P1234567\r\n\r\n"
                         "[DEFAULTDIRECTORIES2016]\r\nTHISYEAR=/data\r\n"));
    // Section and key lookups ignore case here too.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("other"), QStringLiteral("a")).value, QStringLiteral("1"));
}

TEST_F(SettingsTest, ReadsLastYearsWindows1252FileAndWritesEveryCharacter)
{
    // A file without a byte order mark is read as Windows-1252.
    writeBytes(settings.path(), "[VARNO2016]\r\nCOMPANY=Caf\xE9 \x80 Ltd\r\n");
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("COMPANY")).value,
              QStringLiteral("Café € Ltd"));

    const QString chinese = QStringLiteral("/home/ann/客户/北京公司.D16");
    settings.WriteSetting(QStringLiteral("FILESOPENED2016"), QStringLiteral("FILE1"), chinese);
    // The line break in this value is written as two spaces, so the text after it stays inside
    // ADDRESS1 and no PTIN key appears.
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("ADDRESS1"),
                          QStringLiteral("1 Main\r\nPTIN=forged"));
    // The rewrite turns the Windows-1252 text into UTF-8 and stores the Chinese path as UTF-8.
    EXPECT_EQ(contents(settings.path()),
              QByteArray("\xEF\xBB\xBF[VARNO2016]\r\nCOMPANY=Caf\xC3\xA9 \xE2\x82\xAC Ltd\r\n"
                         "ADDRESS1=1 Main  PTIN=forged\r\n[FILESOPENED2016]\r\nFILE1=") +
                  chinese.toUtf8() + "\r\n");
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("COMPANY")).value,
              QStringLiteral("Café € Ltd"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("FILESOPENED2016"), QStringLiteral("FILE1")).value, chinese);
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN")).length, 0);
}

TEST_F(SettingsTest, WritesKeepReadsAsAFreshReadOfTheFileGivesThem)
{
    // A key before any section, a comment, a padded key, blank lines closing
    // a section and a section written twice.
    writeBytes(settings.path(), "A=stray\r\n[VARNO2016]\r\nPREPARER=Ann\r\n;PTIN=commented\r\n  Company  =  Acme  \r\n"
                                "\r\n[Other]\r\nX=1\r\n[varno2016]\r\nPREPARER=Second\r\nSSN=from-second\r\n\r\n");
    // Probes are compared between the instance that wrote and a fresh one reading the file.
    const struct {
        const char* section;
        const char* key;
    } probes[] = {{"VARNO2016", "PREPARER"},
                  {"VARNO2016", "PTIN"},
                  {"VARNO2016", "company"},
                  {"VARNO2016", "SSN"},
                  {"Other", "X"},
                  {"", "A"},
                  {"NEW", "K1"},
                  {"new", "k2"}};
    // A fresh SettingsFile must read every probe as the writing instance does, so what the writer
    // keeps in memory cannot drift from the file.
    const auto readsAgree = [&] {
        SettingsFile fresh(settings.path());
        for (const auto& probe : probes) {
            const QString section = QString::fromUtf8(probe.section);
            const QString key = QString::fromUtf8(probe.key);
            EXPECT_EQ(settings.ReadSetting(section, key).value, fresh.ReadSetting(section, key).value)
                << probe.section << " " << probe.key;
        }
    };
    // The padded key and value are trimmed, so Company reads Acme. SSN exists only in the second
    // copy of the section and is found there.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("COMPANY")).value,
              QStringLiteral("Acme"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("SSN")).value,
              QStringLiteral("from-second"));
    // The commented PTIN line is not a key, and a key above any section cannot be reached with an
    // empty section name.
    EXPECT_FALSE(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN")).hasValue());
    EXPECT_FALSE(settings.ReadSetting(QString(), QStringLiteral("A")).hasValue());

    // The four writes between hold and release are saved together at release.
    settings.hold();
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("SSN"), QStringLiteral("new"));
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("preparer"), QStringLiteral("Bo"));
    settings.WriteSetting(QStringLiteral("NEW"), QStringLiteral("K1"), QStringLiteral("a"));
    settings.WriteSetting(QStringLiteral("new"), QStringLiteral("K2"), QStringLiteral("b"));
    settings.release();
    settings.WriteSetting(QStringLiteral("other"), QStringLiteral("x"), QStringLiteral("2"));
    // SSN=new goes into the first copy of the section after its last key and now wins over
    // from-second, so lookups take the first match in file order. preparer replaces the first
    // PREPARER line in place. NEW is added at the end, and K2 written under new joins it. x=2
    // replaces X=1.
    EXPECT_EQ(
        contents(settings.path()),
        QByteArray("\xEF\xBB\xBF"
                   "A=stray\r\n[VARNO2016]\r\npreparer=Bo\r\n;PTIN=commented\r\n  Company  =  Acme  \r\nSSN=new\r\n"
                   "\r\n[Other]\r\nx=2\r\n[varno2016]\r\nPREPARER=Second\r\nSSN=from-second\r\n\r\n"
                   "[NEW]\r\nK1=a\r\nK2=b\r\n"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("SSN")).value, QStringLiteral("new"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("new"), QStringLiteral("K2")).value, QStringLiteral("b"));
    readsAgree();
}

TEST_F(SettingsTest, KeysMatchInAnyLetterCaseOfAnyScript)
{
    // Letter case is matched as Qt's case-insensitive comparison matches it, in any script and
    // beyond 16 bits. ß against SS counts as different, and FILE1 is no prefix match for FILE10.
    const struct {
        QString written;
        QString asked;
        bool same;
    } cases[] = {
        {QStringLiteral("ÄRZTE"), QStringLiteral("ärzte"), true},
        {QStringLiteral("\u01C5"), QStringLiteral("\u01C6"), true},         // title case Dž and small dž
        {QStringLiteral("\u212A"), QStringLiteral("k"), true},              // the Kelvin sign
        {QStringLiteral("\U00010400"), QStringLiteral("\U00010428"), true}, // Deseret, beyond 16 bits
        {QStringLiteral("STRASSE"), QStringLiteral("straße"), false},
        {QStringLiteral("FILE1"), QStringLiteral("FILE10"), false},
    };
    for (const auto& c : cases) {
        // The lookup agrees with comparing the names without regard to case.
        ASSERT_EQ(c.written.compare(c.asked, Qt::CaseInsensitive) == 0, c.same) << c.written.toStdString();
        // The written name serves as both section and key.
        settings.WriteSetting(c.written, c.written, QStringLiteral("found"));
        EXPECT_EQ(settings.ReadSetting(c.asked, c.asked).hasValue(), c.same) << c.written.toStdString();
        // A fresh instance must agree with the one that wrote.
        EXPECT_EQ(SettingsFile(settings.path()).ReadSetting(c.asked, c.asked).hasValue(), c.same)
            << c.written.toStdString();
    }
}

TEST_F(SettingsTest, AByteOrderMarkBelongsToNoSection)
{
    // The mark in front of the first section must not become part of its name.
    writeBytes(settings.path(), "\xEF\xBB\xBF[VARNO2016]\r\nPREPARER=Ann Lee\r\n");
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER")).value,
              QStringLiteral("Ann Lee"));
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN"), QStringLiteral("P1234567"));
    // The rewrite keeps a single mark at the start.
    EXPECT_EQ(contents(settings.path()),
              QByteArray("\xEF\xBB\xBF[VARNO2016]\r\nPREPARER=Ann Lee\r\nPTIN=P1234567\r\n"));
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverRewrittenAndTheUserIsToldOnce)
{
    const QByteArray stored = "\xEF\xBB\xBF[VARNO2016]\r\nPREPARER=Ann Lee\r\nSSN=123-45-6789\r\n"
                              "[FILESOPENED2016]\r\nFILE1=/c/ACME.D16\r\n";
    writeBytes(settings.path(), stored);
    // told counts the handler's calls, which must come once however many reads and writes fail.
    int told = 0;
    settings.setUnreadableHandler([&](const SettingsFailure& failure) {
        ++told;
        EXPECT_EQ(failure.kind, SettingsFailure::Kind::Unreadable);
        EXPECT_EQ(failure.error.number, EIO);
    });
    // A network glitch: the read fails with EIO.
    bool failing = true;
    // The injected reader fails with EIO while failing is set, and otherwise reads the file as
    // usual.
    settings.setReader([&](const QString& path, SystemError& error) -> std::optional<QByteArray> {
        if (failing) {
            error = SystemError::of(EIO);
            return std::nullopt;
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    });

    // The failed read gives no value. Neither RecentFiles nor WriteSetting then rewrites the file,
    // since a rewrite without the unread contents would drop them.
    EXPECT_FALSE(settings.ReadSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER")).hasValue());
    RecentFiles recent(settings);
    recent.RememberOpenedFile(QStringLiteral("/c/ZETA.D16"));
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN"), QStringLiteral("P1234567"));
    EXPECT_EQ(contents(settings.path()), stored);
    EXPECT_EQ(told, 1);

    // A save the user asked for gets its failure back to tell.
    PreparerProfile profile;
    // profile.save returns the failure rather than calling the handler again, and
    // settingsFailureText builds the message from it.
    const std::optional<SettingsFailure> refused = profile.save(settings);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, SettingsFailure::Kind::Unreadable);
    EXPECT_TRUE(settingsFailureText(*refused, settings.path()).contains(QStringLiteral("could not be read")));
    EXPECT_EQ(contents(settings.path()), stored);
    EXPECT_EQ(told, 1);

    // Once it reads again, a save keeps every other key.
    failing = false;
    // With the reader working again, the write reads the file and adds PTIN to the existing keys.
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN"), QStringLiteral("P1234567"));
    EXPECT_EQ(contents(settings.path()),
              QByteArray("\xEF\xBB\xBF[VARNO2016]\r\nPREPARER=Ann Lee\r\nSSN=123-45-6789\r\nPTIN=P1234567\r\n"
                         "[FILESOPENED2016]\r\nFILE1=/c/ACME.D16\r\n"));
}

TEST_F(SettingsTest, AFailedSaveIsReturnedAndLeavesTheOldFileWhole)
{
    const QByteArray stored = "\xEF\xBB\xBF[DEFAULTDIRECTORIES2016]\r\nTHISYEAR=/c/2016/\r\n";
    writeBytes(settings.path(), stored);
    DefaultFolders folders;
    // A 300-character folder makes the new contents longer than the old file.
    folders.thisYear = QString(300, QLatin1Char('x'));
    std::optional<SettingsFailure> failure;
    {
        // FileSizeLimit caps file size at the old file's byte count for this block only, so
        // writing the longer file fails with EFBIG.
        const FileSizeLimit fullDisk(static_cast<rlim_t>(stored.size()));
        failure = folders.save(settings);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, SettingsFailure::Kind::NotSaved);
    EXPECT_EQ(failure->error.number, EFBIG);
    // The old file is left byte for byte as it was.
    EXPECT_EQ(contents(settings.path()), stored);
    // What the file holds is what reads back.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), ThisYearKey).value,
              QStringLiteral("/c/2016/"));
}

TEST_F(SettingsTest, ReadOnceUntilTheFileChangesAndSavedOncePerAction)
{
    writeBytes(settings.path(), "[VARNO2016]\r\nPREPARER=Ann Lee\r\n");
    // reads counts every read of the file through the injected reader.
    int reads = 0;
    settings.setReader([&](const QString& path, SystemError&) -> std::optional<QByteArray> {
        ++reads;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    });
    PreparerProfile profile;
    profile.load(settings);
    DefaultFolders folders;
    folders.load(settings);
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("Ann Lee"));
    // Both loads share one read.
    EXPECT_EQ(reads, 1);

    // Another copy of the program saved meanwhile: its change is read.
    SettingsFile other(settings.path());
    // A second instance writes the same file, and the next load notices the change and reads it
    // again.
    other.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"), QStringLiteral("Bo Park"));
    profile.load(settings);
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("Bo Park"));
    EXPECT_EQ(reads, 2);

    // The ten keys of the profile go to the file in one save: until the hold
    // ends nothing is written.
    settings.hold();
    profile.setValue(PreparerProfile::Ptin, QStringLiteral("P1234567"));
    // save returns no failure while held, and the file stays unchanged. release returns no failure
    // and writes PTIN. reads stays 2, so these writes need no fresh read.
    EXPECT_FALSE(profile.save(settings));
    EXPECT_FALSE(contents(settings.path()).contains("P1234567"));
    EXPECT_FALSE(settings.release());
    EXPECT_TRUE(contents(settings.path()).contains("PTIN=P1234567"));
    EXPECT_EQ(reads, 2);
}

TEST_F(SettingsTest, TheFileIsReadableByItsOwnerOnly)
{
    // Returns the permission bits of the settings file; 07777 masks out the file type.
    const auto mode = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(QFile::encodeName(settings.path()).constData(), &status), 0);
        return status.st_mode & 07777;
    };
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("SSN"), QStringLiteral("123-45-6789"));
    // A new file is created readable and writable by its owner alone, 0600.
    EXPECT_EQ(mode(), 0600u);

    // Last year's file, readable by all, is closed up at its next save.
    ASSERT_EQ(::chmod(QFile::encodeName(settings.path()).constData(), 0644), 0);
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("FEIN"), QStringLiteral("12-3456789"));
    EXPECT_EQ(mode(), 0600u);

    // A stricter mode stays (only a privileged user can write such a file).
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(settings.path()).constData(), 0400), 0);
        // As root, the write still succeeds and the mode stays 0400 instead of widening to 0600.
        settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PTIN"), QStringLiteral("P1234567"));
        EXPECT_TRUE(contents(settings.path()).contains("PTIN=P1234567"));
        EXPECT_EQ(mode(), 0400u);
    }
}

TEST_F(SettingsTest, ARecentFileWhoseNameHoldsALineBreakIsLeftOut)
{
    // The second name holds a line break and is refused, so the first stays the first entry and
    // nothing of the second reaches the file.
    RecentFiles recent(settings);
    recent.RememberOpenedFile(QStringLiteral("/c/ACME.D16"));
    recent.RememberOpenedFile(QStringLiteral("/c/two\nlines.D16"));
    EXPECT_EQ(recent.entries().front(), QStringLiteral("/c/ACME.D16"));
    EXPECT_FALSE(contents(settings.path()).contains("lines.D16"));
}

TEST(SettingsLocation, EnvironmentVariableKeepsItsCaseElsePerUserFolder)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), QStringLiteral("/home/ann"));
    // With only HOME set, the file sits in .config/varno under it, and XDG_CONFIG_HOME replaces
    // that base. A variable named varno.ini, in lower case, gives the full path and is trimmed.
    EXPECT_EQ(SettingsFile::locate(env), QStringLiteral("/home/ann/.config/varno/VARNO.INI"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/cfg"));
    EXPECT_EQ(SettingsFile::locate(env), QStringLiteral("/cfg/varno/VARNO.INI"));
    env.insert(QStringLiteral("varno.ini"), QStringLiteral("  /data/varno/settings.ini "));
    EXPECT_EQ(SettingsFile::locate(env), QStringLiteral("/data/varno/settings.ini"));
}

TEST(FirstStart, CarriesLastYearOverOnceAndMarksTheYear)
{
    QTemporaryDir dir;
    SettingsFile settings(dir.filePath(QStringLiteral("VARNO.INI")));
    // Last year's sections hold two profile keys and a folder, and this year's recent files list
    // already has an entry.
    settings.WriteSetting(QStringLiteral("VARNO2015"), QStringLiteral("PREPARER"), QStringLiteral("Ann Lee"));
    settings.WriteSetting(QStringLiteral("VARNO2015"), QStringLiteral("FEIN"), QStringLiteral("12-3456789"));
    settings.WriteSetting(QStringLiteral("DEFAULTDIRECTORIES2015"), QStringLiteral("THISYEAR"),
                          QStringLiteral("/clients/2015/"));
    settings.WriteSetting(QStringLiteral("FILESOPENED2016"), QStringLiteral("FILE1"), QStringLiteral("/old.D16"));

    PreparerProfile profile;
    DefaultFolders folders;
    // The first run returns true, writes the VARNO16.int marker beside the settings file, and
    // loads the carried values into profile and folders.
    ASSERT_TRUE(runFirstStartOfYear(settings, profile, folders, QStringLiteral("/home/ann/Documents/")));

    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("VARNO16.int"))));
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("VARNO16.int"))), QByteArray("\"Hello World 2016\"\r\n\r\n"));
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("Ann Lee"));
    EXPECT_EQ(profile.value(PreparerProfile::Fein), QStringLiteral("12-3456789"));
    EXPECT_EQ(folders.lastYear, QStringLiteral("/clients/2015/"));
    auto read = [&](const char* section, const char* key) {
        return settings.ReadSetting(QString::fromLatin1(section), QString::fromLatin1(key));
    };
    EXPECT_EQ(read("VARNO2016", "PREPARER").value, QStringLiteral("Ann Lee"));
    EXPECT_EQ(read("VARNO2016", "FEIN").value, QStringLiteral("12-3456789"));
    // Keys with no value last year are still written, as empty KEY= lines.
    for (const char* key :
         {"COMPANY", "ADDRESS1", "ADDRESS2", "CITY_STATE_ZIP", "PHONE", "PTIN", "SSN", "BILLING RATE"}) {
        EXPECT_EQ(read("VARNO2016", key).length, 0) << key;
        EXPECT_TRUE(contents(settings.path()).contains(QByteArray(QByteArray(key) + "=\r\n"))) << key;
    }
    // THISYEAR is the documents folder passed in and LASTYEAR is last year's THISYEAR, while this
    // year's recent files list is cleared.
    EXPECT_EQ(read("DEFAULTDIRECTORIES2016", "THISYEAR").value, QStringLiteral("/home/ann/Documents/"));
    EXPECT_EQ(read("DEFAULTDIRECTORIES2016", "LASTYEAR").value, QStringLiteral("/clients/2015/"));
    EXPECT_EQ(read("FILESOPENED2016", "FILE1").length, 0);

    // The second start copies nothing.
    settings.WriteSetting(QStringLiteral("VARNO2015"), QStringLiteral("COMPANY"), QStringLiteral("Lee & Co"));
    settings.WriteSetting(QStringLiteral("FILESOPENED2016"), QStringLiteral("FILE1"), QStringLiteral("/new.D16"));
    const QByteArray before = contents(settings.path());
    PreparerProfile second;
    EXPECT_FALSE(runFirstStartOfYear(settings, second, folders, QStringLiteral("/home/ann/Documents/")));
    EXPECT_EQ(contents(settings.path()), before);
    EXPECT_EQ(second.value(PreparerProfile::Company), QString());
}

TEST(FirstStart, ANonLatinDocumentsFolderAndFileNameSurviveARestart)
{
    // The desktop names the documents folder in Russian, as user-dirs.dirs
    // does on a Russian desktop.
    const QString home = QDir::homePath();
    const QString documents = home + QStringLiteral("/Документы");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(configHome));
    writeBytes(configHome + QStringLiteral("/user-dirs.dirs"),
               QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/") + QStringLiteral("Документы").toUtf8() + "\"\n");
    ASSERT_EQ(Paths::documentsFolder(), documents + QLatin1Char('/'));

    const QString clientFile = documents + QStringLiteral("/Ελληνικά 株式会社.D16");
    {
        // This block runs the first start and remembers a file with non-Latin letters. Its
        // instances go out of scope before new ones read the file back.
        SettingsFile settings(SettingsFile::locate());
        PreparerProfile profile;
        DefaultFolders folders;
        ASSERT_TRUE(runFirstStartOfYear(settings, profile, folders, Paths::documentsFolder()));
        RecentFiles recent(settings);
        recent.RememberOpenedFile(clientFile);
    }

    SettingsFile settings(SettingsFile::locate());
    DefaultFolders folders;
    folders.load(settings);
    EXPECT_EQ(folders.thisYear, documents + QLatin1Char('/'));
    RecentFiles recent(settings);
    // The recent entry must come back with its name intact after the restart.
    EXPECT_TRUE(recent.entries().first().endsWith(QStringLiteral("Ελληνικά 株式会社.D16")))
        << recent.entries().first().toStdString();
}

TEST(PreparerProfileData, LoadKeepsFieldsWithoutValueAndRateTakesTheLeadingNumber)
{
    QTemporaryDir dir;
    SettingsFile settings(dir.filePath(QStringLiteral("VARNO.INI")));
    // PREPARER is stored padded, and COMPANY holds only spaces.
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"), QStringLiteral("  Ann Lee  "));
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("COMPANY"), QStringLiteral("   "));
    PreparerProfile profile;
    profile.setValue(PreparerProfile::Company, QStringLiteral("typed"));
    profile.setValue(PreparerProfile::Address1, QStringLiteral("kept"));
    // load trims values. The spaces-only COMPANY has a length, so it replaces the typed text with
    // an empty value. ADDRESS1, never stored, keeps what was set, and PHONE, never set, shows its
    // empty mask.
    profile.load(settings);
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("Ann Lee"));
    EXPECT_EQ(profile.value(PreparerProfile::Company), QString());
    EXPECT_EQ(profile.value(PreparerProfile::Address1), QStringLiteral("kept"));
    EXPECT_EQ(profile.value(PreparerProfile::Phone), QStringLiteral("(___) ___-____"));

    // hourlyRate takes the leading number, skipping a dollar sign and thousands commas and
    // ignoring trailing words; text with no leading number gives 0.
    const struct {
        const char* text;
        double rate;
    } rates[] = {{"45", 45.0}, {"45.50", 45.5},  {"60 per hour", 60.0}, {"abc", 0.0},
                 {"", 0.0},    {"$75.00", 75.0}, {"$1,075.50", 1075.5}};
    for (const auto& r : rates) {
        profile.setValue(PreparerProfile::HourlyRate, QString::fromLatin1(r.text));
        EXPECT_DOUBLE_EQ(profile.hourlyRate(), r.rate) << r.text;
    }
}
