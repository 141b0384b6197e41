#pragma once

// The main window with every screen, shown at 640 by 480 and driven as a
// preparer drives it: tabs clicked, cells clicked, keys typed where the
// focus is.

#include "gui/shell/MainWindow.h"
#include "gui/widgets/SheetView.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The program's objects around one main window.
struct MainWindowScene {
    ScriptedInteraction ui;
    ClientReturn clientReturn;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    PreparerProfile profile;
    FakeClock clock;
    MainWindow window{clientReturn, ui, settings, folders, profile, clock};
};

class MainWindowFixture : public testing::Test, protected MainWindowScene {
protected:
    void SetUp() override
    {
        window.loadScreens();
        window.resize(640, 480);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.showPage1();
    }

    void clickTab(MainWindow::Tab tab)
    {
        QTabBar* bar = window.tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(window.tabs()->currentIndex(), tab);
    }
    static void clickCell(SheetView* grid, int row, int column)
    {
        const QModelIndex index = grid->model()->index(row - 1, column - 1);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Types into whatever has the focus (a grid hands its keys to the
    // cell's editor once typing starts).
    static void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void enter(const QString& keys)
    {
        type(keys);
        press(Qt::Key_Return);
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    template <typename T> T* control(const char* name) const { return find<T>(&window, name); }
    SheetView* grid(const char* name) const { return control<SheetView>(name); }
    // Several screens hold controls of the same name: the one on the tab in
    // front.
    template <typename T = QLineEdit> T* shown(const char* name) const
    {
        return find<T>(window.tabs()->currentWidget(), name);
    }
};
