#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

// The child of `root` of type W named `name`; the test fails when there is none.
template <typename W> W* find(const QObject* root, const char* name)
{
    W* found = root->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no " << name;
    return found;
}
