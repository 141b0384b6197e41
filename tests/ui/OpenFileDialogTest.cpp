/*
 * Exercises OpenFileDialog over a temporary folder holding a client file whose name has a byte
 * that is not UTF-8, another D16 file, a text file, a dot-named lock file and a subfolder with one
 * D16 file. It checks what the dialog lists, how typed names, Return and Backspace move it, and
 * which path it reports as chosen. Files are made with POSIX open and write so the name bytes
 * reach the file system as given, and FileNames::decode gives the QString the dialog should return
 * for them. MessageCloser accepts any message box raised on the way and keeps its text. The last
 * test opens the same dialog through Ctrl+O in a full MainWindow and checks that the file is read.
 */
#include "gui/widgets/OpenFileDialog.h"
#include "gui/shell/MainWindow.h"
#include "gui/widgets/WidgetInteraction.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/FileNames.h"
#include "model/ReturnFields.h"

#include "../support/FakeClock.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file named by its bytes, as another system writes a name that is not
// UTF-8 onto a shared folder.
void writeNamed(const QByteArray& path, const QByteArray& bytes)
{
    // Creates or truncates the file with mode 0644; an ASSERT failing here returns only from this
    // helper, and the caller goes on.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    // A short write fails the check, since the whole content must go out in this one call.
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);
}

// Closes each message box the dialog shows, keeping its text.
class MessageCloser {
public:
    // Every 20 ms the active modal widget is checked; a QMessageBox has its text kept and is
    // accepted, which ends its modal loop so the code that raised it returns. Polling lasts as
    // long as the object lives.
    MessageCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->accept();
            }
        });
        m_timer.start(20);
    }
    // Texts of the closed boxes, in the order they were closed.
    QStringList texts;

private:
    QTimer m_timer;
};

class OpenFileDialogTest : public testing::Test {
protected:
    // folder holds the path in file-system bytes so the non-UTF-8 name can be appended. Only the
    // first D16 file gets real client-file bytes, since it alone is opened; the others need only
    // to exist to test listing, filtering and the subfolder.
    void SetUp() override
    {
        folder = QFile::encodeName(dir.path());
        ReturnFields cafe;
        cafe.setText(Field::Page1_txtName, QStringLiteral("Café du Parc"));
        writeNamed(folder + "/CAF\xC9.D16", clientFileBytes(cafe));
        writeNamed(folder + "/ACME.D16", "x");
        writeNamed(folder + "/notes.txt", "x");
        writeNamed(folder + "/.ACME.D16.lock", "x");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Archive")));
        writeNamed(folder + "/Archive/OLD.D16", "x");
    }

    // The path the dialog should report for the non-UTF-8 name, decoded as the program decodes
    // file names.
    QString latin1File() const { return FileNames::decode(folder + "/CAF\xC9.D16"); }

    // The request's members are given positionally: a title, the D16 filter and an all-files
    // filter, 0, the default suffix "D16", the temporary folder as the start, and an empty last
    // member.
    Interaction::FileRequest request() const
    {
        return {QStringLiteral("Open"),
                {QStringLiteral("Company Files (D16) (*.D16)"), QStringLiteral("All Files (*)")},
                0,
                QStringLiteral("D16"),
                dir.path(),
                {}};
    }

    // Top-level item texts of the file list, in the order shown.
    static QStringList listed(const OpenFileDialog& dialog)
    {
        const auto* files = find<QTreeWidget>(&dialog, "files");
        QStringList names;
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            names << files->topLevelItem(i)->text(0);
        return names;
    }

    // EXPECT rather than ASSERT lets the caller keep running; found.value(0) gives nullptr when no
    // item matched.
    static QTreeWidgetItem* item(const OpenFileDialog& dialog, const QString& name)
    {
        const auto found = find<QTreeWidget>(&dialog, "files")->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }

    // The item's rectangle is only meaningful once the view is exposed and laid out; mouse events
    // go to the viewport, which is the widget that receives them in a QTreeWidget.
    static void doubleClick(OpenFileDialog& dialog, const QString& name)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* files = find<QTreeWidget>(&dialog, "files");
        const QRect rect = files->visualItemRect(item(dialog, name));
        // A double click is a click followed by the double-click event.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Replaces the name box's text and presses Return, leaving the dialog to open, change folder,
    // filter or report as the text requires.
    static void typeName(const OpenFileDialog& dialog, const QString& typed)
    {
        auto* name = find<QLineEdit>(&dialog, "fileName");
        name->clear();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    }

    QTemporaryDir dir;
    QByteArray folder;
};

} // namespace

// Expected order: folders first, then files; the lock file and notes.txt are filtered out, and the
// non-UTF-8 byte appears as a letter.
TEST_F(OpenFileDialogTest, ListsANameThatIsNotUtf8AndOpensItByADoubleClick)
{
    OpenFileDialog dialog(request());
    dialog.show();
    // Folders first; the lock and the other types hidden; the Latin-1 byte
    // shown as its letter.
    EXPECT_EQ(listed(dialog),
              (QStringList{QStringLiteral("Archive"), QStringLiteral("ACME.D16"), QStringLiteral("CAFÉ.D16")}));
    doubleClick(dialog, QStringLiteral("CAFÉ.D16"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenPath(), latin1File());
}

// Each case types its names one after another; chosen empty means the dialog must stay open.
// "ACME" gains the default suffix, "Archive" then "OLD" opens Archive/OLD.D16, a full folder path
// only moves there, and a missing file raises "File not found."
TEST_F(OpenFileDialogTest, NamesTypedWithEnter)
{
    const QString archive = dir.filePath(QStringLiteral("Archive"));
    const struct {
        QStringList typed;
        QString chosen; // empty: the dialog stays open
        QString folder;
        QString message;
    } cases[] = {
        {{QStringLiteral("CAFÉ.D16")}, latin1File(), dir.path(), {}},
        // The default suffix is added to a name without one.
        {{QStringLiteral("ACME")}, dir.filePath(QStringLiteral("ACME.D16")), dir.path(), {}},
        {{QStringLiteral("Archive"), QStringLiteral("OLD")}, archive + QStringLiteral("/OLD.D16"), archive, {}},
        {{archive}, {}, archive, {}},
        {{QStringLiteral("NOPE.D16")}, {}, dir.path(), QStringLiteral("NOPE.D16\nFile not found.")},
    };
    for (const auto& c : cases) {
        // A fresh closer and dialog per case, so no message or folder carries over.
        MessageCloser messages;
        OpenFileDialog dialog(request());
        dialog.show();
        for (const QString& typed : c.typed)
            typeName(dialog, typed);
        // 60 ms gives the 20 ms closing timer several chances to accept a box before the checks.
        QTest::qWait(60);
        EXPECT_EQ(dialog.isVisible(), c.chosen.isEmpty()) << c.typed.join(u',').toStdString();
        EXPECT_EQ(dialog.chosenPath(), c.chosen);
        EXPECT_EQ(dialog.folder(), c.folder);
        // value(0) is empty when no box was shown, matching the empty expected message; only the
        // first two lines are compared.
        EXPECT_EQ(messages.texts.value(0).section(QLatin1Char('\n'), 0, 1), c.message);
    }
}

// Return on a folder enters it and Backspace goes back up. A typed wildcard only filters: the
// dialog stays open and folders stay listed. The all-files type lists four entries (Archive, the
// two D16 files, notes.txt), so the dot-named lock file stays hidden.
TEST_F(OpenFileDialogTest, BackspaceGoesUpAndPatternsAndTypesChooseWhatIsListed)
{
    OpenFileDialog dialog(request());
    dialog.show();
    auto* files = find<QTreeWidget>(&dialog, "files");
    files->setFocus();
    files->setCurrentItem(item(dialog, QStringLiteral("Archive")));
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("OLD.D16")});
    QTest::keyClick(files, Qt::Key_Backspace);
    EXPECT_EQ(dialog.folder(), dir.path());

    typeName(dialog, QStringLiteral("*.txt"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral("Archive"), QStringLiteral("notes.txt")}));

    auto* types = find<QComboBox>(&dialog, "fileType");
    types->setCurrentIndex(1);
    EXPECT_EQ(listed(dialog).size(), 4);
    // Arrowing onto a file puts its name in the name box; Enter opens it.
    files->setFocus();
    files->setCurrentItem(item(dialog, QStringLiteral("CAFÉ.D16")));
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>(&dialog, "fileName")->text(), QStringLiteral("CAFÉ.D16"));
    EXPECT_EQ(dialog.chosenPath(), latin1File());
}

// A full MainWindow whose default folder is the temporary one, so Ctrl+O opens the dialog there.
TEST_F(OpenFileDialogTest, FileOpenOpensAClientFileWhoseNameIsNotUtf8)
{
    WidgetInteraction ui;
    ClientReturn clientReturn;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    folders.thisYear = dir.path();
    PreparerProfile profile;
    FakeClock clock;
    MainWindow window{clientReturn, ui, settings, folders, profile, clock};
    ui.setParentWidget(&window);
    window.loadScreens();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    MessageCloser messages;
    QStringList shown;
    // The dialog runs modally inside keyClick; this zero-delay call runs within that modal loop,
    // reads the list and double-clicks the file. The ASSERT returns only from the lambda, and
    // rejecting a still-open dialog lets keyClick return rather than wait.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = listed(*dialog);
        doubleClick(*dialog, QStringLiteral("CAFÉ.D16"));
        // A double click that missed would leave the dialog waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(shown.contains(QStringLiteral("CAFÉ.D16"))) << shown.join(u' ').toStdString();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'\n').toStdString();
    // The file was read: the path is the decoded name, page 1 holds the stored name, and the title
    // shows the name unchanged.
    EXPECT_EQ(clientReturn.filePath(), latin1File());
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("Café du Parc"));
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("/CAFÉ.D16 (Unchanged)")))
        << window.windowTitle().toStdString();
    window.command(QStringLiteral("mnuNew"))->trigger();
}
