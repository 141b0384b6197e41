/*
 * Tests PreparerDialog against a real SettingsFile found by SettingsFile::locate(), writing keys
 * under Edition::profileSection() and reading them back. Each test seeds stored values with
 * store(), opens the dialog and waits for it to become active, edits fields by typing, then checks
 * three places: the dialog's widgets, the PreparerProfile the dialog edits as keys arrive, and
 * what the settings file holds after Save or Cancel. One test builds a fresh profile and dialog
 * for each case, so each opening reads that case's stored values.
 */
#include "gui/screens/PreparerDialog.h"
#include "gui/widgets/MaskedEdit.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"
#include "Find.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class PreparerDialogTest : public testing::Test {
protected:
    void store(const QString& key, const QString& value)
    {
        // Writes straight to the settings file, without going through the dialog, so a test can
        // set what the dialog loads when opened.
        settings.WriteSetting(Edition::profileSection(), key, value);
    }
    // SettingValue carries hasValue(), which tests use to tell a key stored with no value from one
    // that holds text.
    SettingValue stored(const QString& key) const { return settings.ReadSetting(Edition::profileSection(), key); }

    static void open(PreparerDialog& shown)
    {
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // even if the dialog never became active.
        shown.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    }

    static QLineEdit* field(PreparerDialog& shown, const char* name) { return find<QLineEdit>(&shown, name); }

    // Replaces the field's text by typing.
    static void retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        // Select-all then Delete clears the field through key events, so the dialog's edit
        // handlers see the clearing as well as the new text; an empty text leaves the field empty.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    ScriptedInteraction ui;
    // The dialog is built over the profile and settings declared above it, so they must stay
    // before it.
    SettingsFile settings{SettingsFile::locate()};
    PreparerProfile profile;
    PreparerDialog dialog{profile, settings, ui};
};

} // namespace

TEST_F(PreparerDialogTest, OpeningFillsAnEmptyPtinFromTheFeinElseTheSsn)
{
    struct Case {
        const char* fein;
        const char* ssn;
        const char* ptin;
        const char* shown;
    };
    // Each row holds the stored FEIN, SSN and PTIN and the PTIN to show. A blank PTIN takes the
    // FEIN's digits, else the SSN's, so 12-3456789 shows as 123456789. A stored PTIN wins over
    // both, and underscores are the masks' blanks.
    const Case cases[] = {
        {"12-3456789", "___-__-____", "", "123456789"},
        {"__-_______", "123-45-6789", "", "123456789"},
        {"__-_______", "___-__-____", "", ""},
        {"12-3456789", "123-45-6789", "P00012345", "P00012345"},
    };
    for (const Case& c : cases) {
        store(QStringLiteral("FEIN"), QString::fromLatin1(c.fein));
        store(QStringLiteral("SSN"), QString::fromLatin1(c.ssn));
        store(QStringLiteral("PTIN"), QString::fromLatin1(c.ptin));
        // A fresh profile and dialog for each case, so every opening reads that case's stored
        // values.
        PreparerProfile fresh;
        PreparerDialog opened(fresh, settings, ui);
        open(opened);
        EXPECT_EQ(field(opened, "txtPreparerPTIN")->text(), QString::fromLatin1(c.shown)) << c.fein << " " << c.ssn;
        EXPECT_EQ(fresh.value(PreparerProfile::Ptin), QString::fromLatin1(c.shown));
        // The derived PTIN is shown and put in the profile, but the stored PTIN stays as it was.
        EXPECT_EQ(stored(QStringLiteral("PTIN")).value, QString::fromLatin1(c.ptin));
        EXPECT_TRUE(field(opened, "mskPreparerFEIN")->isHidden());
    }
}

TEST_F(PreparerDialogTest, SaveWritesTheTenKeysInOrderAndANameComesBackTrimmed)
{
    open(dialog);
    // The profile keeps the typed spaces; the reload below shows the name coming back trimmed.
    retype(field(dialog, "txtSetup(0)"), QStringLiteral("  Pat Doe  "));
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("  Pat Doe  "));
    QTest::mouseClick(find<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());

    // A new profile loaded from the file stands for the next start of the program.
    PreparerProfile nextStart;
    nextStart.load(settings);
    EXPECT_EQ(nextStart.value(PreparerProfile::Name), QStringLiteral("Pat Doe"));

    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList keys;
    // Keys are collected in file order from each line holding '=', so the expectation fixes both
    // the set and the order of the ten keys.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains('='))
            keys.append(QString::fromLatin1(line.left(line.indexOf('='))));
    }
    EXPECT_EQ(keys, (QStringList{"PREPARER", "COMPANY", "ADDRESS1", "ADDRESS2", "CITY_STATE_ZIP", "PHONE", "PTIN",
                                 "BILLING RATE", "SSN", "FEIN"}));
    // The phone, never typed, is stored as its blank mask rather than as empty text.
    EXPECT_EQ(stored(QStringLiteral("PHONE")).value, QStringLiteral("(___) ___-____"));
}

TEST_F(PreparerDialogTest, CancelBringsStoredValuesBackAndClearingThenSaveStoresEmpty)
{
    store(QStringLiteral("COMPANY"), QStringLiteral("Stored Co"));
    open(dialog);
    QLineEdit* company = field(dialog, "txtSetup(1)");
    EXPECT_EQ(company->text(), QStringLiteral("Stored Co"));
    retype(company, QString());
    EXPECT_EQ(profile.value(PreparerProfile::Company), QString());
    // Cancel puts the stored value back in both the field and the profile.
    QTest::mouseClick(find<QPushButton>(&dialog, "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(company->text(), QStringLiteral("Stored Co"));
    EXPECT_EQ(profile.value(PreparerProfile::Company), QStringLiteral("Stored Co"));

    open(dialog);
    retype(company, QString());
    // Saving an emptied field leaves the key without a value, and reopening shows it empty.
    QTest::mouseClick(find<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(stored(QStringLiteral("COMPANY")).hasValue());
    open(dialog);
    EXPECT_EQ(company->text(), QString());
    EXPECT_EQ(profile.value(PreparerProfile::Company), QString());
}

TEST_F(PreparerDialogTest, DoubleQuotesBecomeApostrophesAndEnterMovesOn)
{
    open(dialog);
    QLineEdit* name = field(dialog, "txtSetup(0)");
    // Double quotes are replaced as they are typed, in the field and in the profile alike.
    retype(name, QStringLiteral("He said \"hi\""));
    EXPECT_EQ(name->text(), QStringLiteral("He said 'hi'"));
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("He said 'hi'"));
    // Enter moves focus to the next setup field and leaves the text as it is.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(field(dialog, "txtSetup(1)")->hasFocus());
    EXPECT_EQ(name->text(), QStringLiteral("He said 'hi'"));
}

TEST_F(PreparerDialogTest, HourlyRateShowsItsDisplayFormatOnlyWithoutTheFocus)
{
    open(dialog);
    QLineEdit* rate = field(dialog, "mskHourlyRate");
    // The quote is replaced here too, and the profile keeps the text without any formatting.
    retype(rate, QStringLiteral("1075.5\""));
    EXPECT_EQ(profile.value(PreparerProfile::HourlyRate), QStringLiteral("1075.5'"));
    retype(rate, QStringLiteral("1075.5"));
    // hourlyRate() reads the stored text as a number.
    EXPECT_DOUBLE_EQ(profile.hourlyRate(), 1075.5);

    // Enter skips past the two buttons to the first field.
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_TRUE(field(dialog, "txtSetup(0)")->hasFocus());
    // Without focus the field shows the money format while the profile keeps the plain number.
    EXPECT_EQ(rate->text(), QStringLiteral("$1,075.50"));
    EXPECT_EQ(profile.value(PreparerProfile::HourlyRate), QStringLiteral("1075.5"));

    // Focus brings the plain number back, and that is the text Save stores.
    rate->setFocus();
    EXPECT_EQ(rate->text(), QStringLiteral("1075.5"));
    QTest::mouseClick(find<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("BILLING RATE")).value, QStringLiteral("1075.5"));
}

TEST_F(PreparerDialogTest, AFailedSaveIsToldAndLeavesTheFileAsItWas)
{
    store(QStringLiteral("PREPARER"), QStringLiteral("Ann Lee"));
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes before the save, compared with what is left after the failure.
    const QByteArray before = file.readAll();
    file.close();
    // Another copy saved it meanwhile, and the read of it fails, as over a
    // network that drops.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    // From here every read through the settings file fails with EIO.
    settings.setReader([](const QString&, SystemError& error) -> std::optional<QByteArray> {
        error = SystemError::of(EIO);
        return std::nullopt;
    });
    open(dialog);
    retype(field(dialog, "txtPreparerPTIN"), QStringLiteral("P7654321"));
    QTest::mouseClick(find<QPushButton>(&dialog, "cmdSave"), Qt::LeftButton);

    // Exactly one message, titled Settings Not Saved, that names the file and the error text; the
    // dialog still closes.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown().front().question.title, QStringLiteral("Settings Not Saved"));
    EXPECT_TRUE(ui.shown().front().question.text.contains(settings.path()))
        << ui.shown().front().question.text.toStdString();
    EXPECT_TRUE(ui.shown().front().question.text.contains(QStringLiteral("Input/output error")));
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file still holds its earlier bytes.
    EXPECT_EQ(file.readAll(), before);
    // The edit lasts for the run.
    EXPECT_EQ(profile.value(PreparerProfile::Ptin), QStringLiteral("P7654321"));
}
