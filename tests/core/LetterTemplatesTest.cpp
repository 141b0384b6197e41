/*
 * Covers form letters from two sides. LetterFields lists the 26 captions in menu order.
 * ResolveTemplateFields replaces each exact <Caption> with a value from the return, the preparer
 * profile or the clock, escapes that value for RTF and never scans it again. WriteLetter and
 * LoadLetter store four margins and then the RTF, one item per line, and report failures through
 * the interaction. ClientLetters loads the shipped defaults into the return, and an opened client
 * file brings its own letters.
 */
#include "document/LetterTemplates.h"
#include "document/ClientFiles.h"
#include "document/ClientLetters.h"
#include "document/LetterFields.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/FileContents.h"
#include "../support/ScriptedInteraction.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Resolves with an empty profile and a fake clock unless others are given.
QString resolve(const QString& text, const ReturnFields& fields, const PreparerProfile& profile = {},
                const Clock& clock = FakeClock())
{
    return ResolveTemplateFields(text, {fields, profile, clock});
}

} // namespace

TEST(LetterFields, MenuOrderAndPlaceholders)
{
    const QStringList& c = LetterFields::captions();
    ASSERT_EQ(c.size(), 26);
    EXPECT_EQ(c.first(), QStringLiteral("Business Name"));
    EXPECT_EQ(c[6], QStringLiteral("Mailing Address (If Different from Above)"));
    EXPECT_EQ(c[19], QStringLiteral("Preparer's City, State, and Zip"));
    EXPECT_EQ(c.last(), QStringLiteral("Total Taxes Due"));
    EXPECT_EQ(LetterFields::placeholder(c.first()), QStringLiteral("<Business Name>"));
}

TEST(LetterFields, ValuesFromTheReturnTheProfileAndTheClock)
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, QStringLiteral("Acme Supply"));
    f.setText(Field::Page1_txtZipCode2, QStringLiteral("20001"));
    f.setText(Field::Page1_txtZipCode2plus4, QStringLiteral("1234"));
    f.setText(Field::Page1_txtZipCode1, QStringLiteral("20002"));
    // Charge time and charge total come straight from the return's clock labels; the charge rate
    // is formatted from the profile's hourly rate, so 75 reads $75.00.
    f.clock.lblClockTime = QStringLiteral("01:30");
    f.clock.lblBillings = QStringLiteral("$112.50");
    // Total Taxes Due reads row 16, column 3 of the computation grid and shows it with a dollar
    // sign.
    f.grdComputationOfPPT.setCell(16, 3, QStringLiteral("1,234.00"));
    PreparerProfile p;
    p.setValue(PreparerProfile::Name, QStringLiteral("Pat Preparer"));
    p.setValue(PreparerProfile::HourlyRate, QStringLiteral("75"));
    // A half-filled phone mask is passed through as typed.
    p.setValue(PreparerProfile::Phone, QStringLiteral("(202) 555-01__"));
    const FakeClock clock(QDateTime(QDate(2016, 3, 5), QTime(10, 0)));

    const struct {
        const char* text;
        const char* resolved;
    } cases[] = {
        {"Dear <Business Name>,", "Dear Acme Supply,"},
        {"<Tax Due Date> / <Tax Extension Date>", "July 31 2015 / October 31, 2015"},
        {"<Current Date>, <Current Year>, <Tax Year>", "March 5, 2016, 2016, 2016"},
        {"<Business Address ZIP> <Mailing Address ZIP>", "20001 20002"},
        {"<Charge Time> at <Charge Rate>: <Charge Total>", "01:30 at $75.00: $112.50"},
        {"<Preparer's Name> <Preparer's Phone Number>", "Pat Preparer (202) 555-01__"},
        {"Due: <Total Taxes Due>", "Due: $1,234.00"},
        // A "<" that begins no field is text, and the scan goes on from the
        // next character, so a field after a stray "<" is still filled.
        {"<Nothing> <Business Name> 3 < 4", "<Nothing> Acme Supply 3 < 4"},
        {"<Business Name><Business Name>", "Acme SupplyAcme Supply"},
        {"a <b <Business Name>", "a <b Acme Supply"},
        {"c < 5 d <Tax Year> e", "c < 5 d 2016 e"},
        {"cost < $225,000, due <Tax Due Date>", "cost < $225,000, due July 31 2015"},
        {"<<Tax Year>> <", "<2016> <"},
        {"<business name>", "<business name>"},
    };
    // Matching is exact and case-sensitive, so <Nothing> and <business name> stay as typed.
    for (const auto& c : cases)
        EXPECT_EQ(resolve(QString::fromUtf8(c.text), f, p, clock), QString::fromUtf8(c.resolved)) << c.text;

    ReturnFields empty;
    // With no grid value, Total Taxes Due is only the dollar sign.
    EXPECT_EQ(resolve(QStringLiteral("<Total Taxes Due>"), empty), QStringLiteral("$"));
}

TEST(LetterFields, ValuesAreEscapedAndNeverScannedAgain)
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, QStringLiteral("<Business Name> {\\b Caf\u00e9} \u0414"));
    EXPECT_EQ(resolve(QStringLiteral("{\\rtf1 <Business Name>}"), f),
              QStringLiteral("{\\rtf1 <Business Name> \\{\\\\b Caf\\'e9\\} \\u1044?}"));
    f.setText(Field::Page1_txtName, QStringLiteral("A < B"));
    // A < inside an inserted value does not start a scan either.
    EXPECT_EQ(resolve(QStringLiteral("<Business Name> and <Tax Year>"), f), QStringLiteral("A < B and 2016"));
}

// Each test gets an empty temporary folder and a scripted interaction that records every message
// shown.
class LetterTemplateFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes exactly as given, so tests can feed line ends and content the writer would
    // not produce.
    void writeRaw(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir m_dir;
    ScriptedInteraction ui;
};

TEST_F(LetterTemplateFiles, SaveAndLoadRoundTripAddsOneLineEnd)
{
    LetterValues written{QString(), 0.75f, 1.0f, 0.1f, 1.25f};
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Dear <Business Name>,\\par\r\nCaf\u00e9}");
    ASSERT_TRUE(LetterTemplates::WriteLetter(path("a.ctp"), written, rtf, ui));
    // The file holds four margins, each on its own CR LF line in shortest form, then the RTF in
    // Latin-1 with one CR LF added, so é is the single byte E9.
    EXPECT_EQ(fileBytes(path("a.ctp")),
              QByteArray("0.75\r\n1\r\n0.1\r\n1.25\r\n{\\rtf1\\ansi Dear <Business Name>,\\par\r\nCaf\xe9}\r\n"));

    LetterValues read;
    // Reading returns the text with that added CR LF, so each round trip grows the text by one
    // line end.
    EXPECT_EQ(LetterTemplates::LoadLetter(path("a.ctp"), read, ui), rtf + QStringLiteral("\r\n"));
    EXPECT_EQ(read.leftMargin, 0.75f);
    EXPECT_EQ(read.rightMargin, 1.0f);
    EXPECT_EQ(read.topMargin, 0.1f);
    EXPECT_EQ(read.bottomMargin, 1.25f);
    EXPECT_TRUE(ui.shown().empty());

    // Lines ending in LF or CR alone read the same.
    writeRaw(QStringLiteral("lf.ctb"), "1\n.5\r2\n3\nline one\nline two");
    // LF, CR and a missing final line end all read as lines; each text line comes back ending in
    // CR LF, and .5 parses as 0.5.
    EXPECT_EQ(LetterTemplates::LoadLetter(path("lf.ctb"), read, ui), QStringLiteral("line one\r\nline two\r\n"));
    EXPECT_EQ(read.rightMargin, 0.5f);
}

TEST_F(LetterTemplateFiles, FailuresShowTheirMessageAndChangeNothing)
{
    const QString missing = path("missing.ctp");
    LetterValues letter{QStringLiteral("kept"), 1.0f, 1.0f, 1.0f, 1.0f};
    // A missing file returns an empty string, shows one Open Failure message and leaves the
    // letter's values as they were.
    EXPECT_EQ(LetterTemplates::LoadLetter(missing, letter, ui), QString());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Open Failure"));
    EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QStringLiteral("Error 2 occurred opening file ") + missing +
                                                       QStringLiteral("\nNo such file or directory\n\n")));
    EXPECT_TRUE(ui.shown()[0].question.text.endsWith(
        QStringLiteral("This error occurred while opening the file containing the form letter.\n\n"
                       "As a result of this error, no form letter could be loaded.")));

    // The bad files are a first margin that is not a number, a file that stops after three
    // margins, and a third margin with a stray letter.
    for (const QByteArray& bytes : {QByteArray("one\r\n1\r\n1\r\n1\r\n{\\rtf1 x}\r\n"), QByteArray("2\r\n2\r\n2\r\n"),
                                    QByteArray("2\r\n2\r\nx2\r\n2\r\n{\\rtf1 x}\r\n")}) {
        writeRaw(QStringLiteral("bad.ctp"), bytes);
        EXPECT_EQ(LetterTemplates::LoadLetter(path("bad.ctp"), letter, ui), QString()) << bytes.constData();
        EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Read Failure"));
        EXPECT_TRUE(ui.shown().back().question.text.endsWith(
            QStringLiteral("This error occurred while reading the form letter from disk.\n\n"
                           "As a result of this error, the form letter could not be loaded.")));
        // A failed read leaves the margins as they were, not half read.
        EXPECT_EQ(letter.leftMargin, 1.0f);
        EXPECT_EQ(letter.topMargin, 1.0f);
    }

    EXPECT_FALSE(LetterTemplates::WriteLetter(path("no/such/folder.ctp"), letter, QStringLiteral("x"), ui));
    // On a failed save, the short phrase is the message text and the title is empty.
    EXPECT_EQ(ui.shown().back().question.text, QStringLiteral("Error Saving Letter"));
    EXPECT_EQ(ui.shown().back().question.title, QString());
}

TEST_F(LetterTemplateFiles, DefaultsLoadAtStartAndOnEveryNewReturn)
{
    ClientReturn clientReturn;
    ClientLetters letters(clientReturn, ui, QStringLiteral(VARNO_SHIPPED_DIR));
    letters.attachToReturn();
    letters.loadDefaults();
    const LetterValues& preparer = clientReturn.fields().preparerLetter;
    EXPECT_TRUE(preparer.text.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(preparer.text.contains(QStringLiteral("<Business Name>")));
    EXPECT_TRUE(clientReturn.fields().billingLetter.text.contains(QStringLiteral("<Charge Total>")));
    EXPECT_EQ(preparer.leftMargin, 1.0f);
    EXPECT_EQ(letters.letter(LetterKind::Billing).fileName, QStringLiteral("BILLLET1.ctb"));
    // After loading, the billing letter is the current one, and the caption names its file.
    EXPECT_EQ(letters.current(), LetterKind::Billing);
    EXPECT_EQ(letters.caption(), QStringLiteral("Billing Letter - BILLLET1.ctb"));
    EXPECT_TRUE(ui.shown().empty());

    // A client file replaces both letters and their margins; a new return
    // brings the defaults back.
    ReturnFields stored;
    stored.preparerLetter = {QStringLiteral("{\\rtf1 Client's own}"), 0.5f, 0.5f, 0.5f, 0.5f};
    stored.billingLetter = {QStringLiteral("{\\rtf1 Bill}"), 2.0f, 2.0f, 2.0f, 2.0f};
    ASSERT_TRUE(ClientFileSamples::writeFile(path("c.D16"), clientFileBytes(stored)));
    SettingsFile settings(SettingsFile::locate());
    DefaultFolders folders;
    ClientFiles files(clientReturn, ui, settings, folders);
    ASSERT_TRUE(files.OpenClientFile(path("c.D16")));
    EXPECT_EQ(clientReturn.fields().preparerLetter, stored.preparerLetter);
    EXPECT_EQ(clientReturn.fields().billingLetter, stored.billingLetter);
    // Opening a client file replaces the letters' text and margins but not the caption's file
    // name.
    EXPECT_EQ(letters.caption(), QStringLiteral("Billing Letter - BILLLET1.ctb"));

    ASSERT_TRUE(clientReturn.MakeNew(ui));
    EXPECT_EQ(clientReturn.fields().preparerLetter.leftMargin, 1.0f);
    EXPECT_TRUE(clientReturn.fields().preparerLetter.text.contains(QStringLiteral("<Business Name>")));

    // A missing default: "Open Failure" and an empty letter.
    ClientLetters elsewhere(clientReturn, ui, m_dir.path());
    elsewhere.loadDefault(LetterKind::Preparer);
    EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Open Failure"));
    // The failed default leaves the letter text empty rather than keeping the previous one.
    EXPECT_EQ(clientReturn.fields().preparerLetter.text, QString());
}

TEST_F(LetterTemplateFiles, TextInACodePageWithoutATableIsToldOnce)
{
    // The font table names a character set that has no table here, so the escaped bytes are read
    // as Windows-1252.
    writeRaw(QStringLiteral("greek.ctp"),
             "1\r\n1\r\n1\r\n1\r\n{\\rtf1\\mac{\\fonttbl{\\f1\\fcharset85 Athens;}}\\f1 \\'e1\\'e2 \\'e3}\r\n");
    LetterValues read;
    // The load still returns text, and only one message is shown for all three characters.
    EXPECT_FALSE(LetterTemplates::LoadLetter(path("greek.ctp"), read, ui).isEmpty());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("The form letter %1 holds text in code page 10006, which this program cannot read: that "
                             "text is shown as if it were written in Windows-1252. Check it, and type it again where "
                             "it is wrong, before printing the letter.")
                  .arg(path("greek.ctp")));

    // A Macintosh code page with a table reads without a word.
    ui.forget();
    // Code page 10007 is set for the whole document and has a table, so no message appears.
    writeRaw(QStringLiteral("cyrillic.ctp"), "1\r\n1\r\n1\r\n1\r\n{\\rtf1\\ansi\\ansicpg10007 \\'8f\\'f0}\r\n");
    LetterTemplates::LoadLetter(path("cyrillic.ctp"), read, ui);
    EXPECT_TRUE(ui.shown().empty());
}
