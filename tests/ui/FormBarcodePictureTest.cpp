#include "gui/widgets/FormBarcodePicture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

// The screens' barcode picture is drawn by the printed forms' renderer: a
// grab of it scans as the page's number.
TEST(FormBarcodePicture, ScansAsThePagesNumber)
{
    QTemporaryDir dir;
    for (FormPage page : {FormPage::ReturnPage1, FormPage::ReturnPage2, FormPage::Extension}) {
        FormBarcodePicture picture(page);
        picture.resize(picture.sizeHint() * 2);
        QImage image(picture.size() + QSize(80, 40), QImage::Format_RGB32);
        image.fill(Qt::white);
        picture.render(&image, QPoint(40, 20));
        const QString png = dir.filePath(QStringLiteral("barcode.png"));
        ASSERT_TRUE(image.save(png));
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        ASSERT_TRUE(zbar.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
                  QStringLiteral("CODE-39:") + FormIdNumber(page));
    }
}
