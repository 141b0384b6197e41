/*
 * Tests the batch import window's folder tree against a temporary folder of prior-year client
 * files. SetUp writes clients into nested folders, adds an empty folder and points
 * folders.lastYear at the temporary root before the fixture's own SetUp. open() triggers the
 * import command and returns the batch window. The test then shows folders and waits for the model
 * to list them before checking which ones report children.
 */
#include "gui/screens/BatchWindow.h"
#include "gui/widgets/FolderBrowser.h"

#include "../support/PriorYearFiles.h"
#include "MainWindowFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

class FolderTreeTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Gives sub/a a client file plus an empty subfolder, and sub/b a client file only.
        for (const char* name : {"ACME.D15", "sub/a/DEEP.D15", "sub/b/OTHER.D15"})
            PriorYearFiles::writeClient(path(QString::fromLatin1(name)));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sub/a/empty"))));
        // Set before MainWindowFixture::SetUp so it is already in place when that setup runs. The
        // trailing slash is added to the root path.
        folders.lastYear = root.path() + QLatin1Char('/');
        MainWindowFixture::SetUp();
    }

    QString path(const QString& name) const { return root.filePath(name); }
    BatchWindow* open()
    {
        window.command(QStringLiteral("mnuImportMultipleClients"))->trigger();
        return window.batchWindow();
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(FolderTreeTest, OnlyFoldersWithSubfoldersShowAnExpandArrow)
{
    BatchWindow* batch = open();
    ASSERT_NE(batch, nullptr);
    QTreeView* tree = batch->folders()->tree();
    QAbstractItemModel* model = tree->model();
    // Looks only among the children of the tree's current index, so it finds a folder only after
    // showFolder has made its parent current. It returns an invalid index when no row matches.
    const auto indexOf = [&](const char* name) {
        const QModelIndex parent = tree->currentIndex();
        for (int row = 0; row < model->rowCount(parent); ++row)
            if (model->index(row, 0, parent).data().toString() == QLatin1String(name))
                return model->index(row, 0, parent);
        return QModelIndex();
    };
    ASSERT_TRUE(batch->folders()->showFolder(path(QStringLiteral("sub/a"))));
    // The rows arrive after showFolder returns, so the test polls until they appear; qWaitFor
    // gives up after its default timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return indexOf("empty").isValid(); }));
    EXPECT_FALSE(model->hasChildren(indexOf("empty")));
    ASSERT_TRUE(batch->folders()->showFolder(path(QStringLiteral("sub"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return indexOf("a").isValid() && indexOf("b").isValid(); }));
    // a holds the empty subfolder and so has an expand arrow, while b holds only a file and gets
    // none.
    EXPECT_TRUE(model->hasChildren(indexOf("a")));
    EXPECT_FALSE(model->hasChildren(indexOf("b")));
}
