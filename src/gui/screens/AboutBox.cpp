#include "gui/screens/AboutBox.h"

#include "model/Edition.h"
#include "model/Paths.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>
#include <algorithm>

AboutBox::AboutBox(std::function<void()> showSystemInfo, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Varno Extensions"));

    auto* layout = new QGridLayout(this);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("picIcon"));
    // A missing or unreadable picture leaves the label empty, and the rest of the dialog is built
    // as usual. A loaded picture is scaled to fit within 96 by 96 with its proportions kept.
    const QPixmap splash(Paths::programFolder() + Edition::splashPictureName());
    if (!splash.isNull())
        picture->setPixmap(splash.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);

    // Each text line gets a fixed object name and can be selected with the mouse, so its text can
    // be copied.
    const auto line = [](const QString& text, const char* name) {
        auto* label = new QLabel(text);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    auto* texts = new QVBoxLayout;
    QLabel* title = line(Edition::applicationTitle(), "lblTitle");
    QFont big = title->font();
    // The heading is four points larger than the label's default font, and bold.
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    texts->addWidget(title);
    // The heading stands clear of the version.
    texts->addSpacing(6);
    texts->addWidget(line(versionLine(), "lblVersion"));
    texts->addSpacing(8);
    texts->addWidget(line(Edition::makerCompany(), "lblCompany"));
    const QStringList address = Edition::makerAddressLines();
    // Only the first two address lines get their own names. With four lines, the labels are named
    // lblAddress1, lblAddress2, lblAddress3, lblAddress3.
    for (qsizetype i = 0; i < address.size(); ++i)
        texts->addWidget(line(address[i], i == 0 ? "lblAddress1" : i == 1 ? "lblAddress2" : "lblAddress3"));
    texts->addWidget(line(Edition::makerEmail(), "lblEmail"));
    layout->addLayout(texts, 0, 1);

    auto* warning = new QLabel(
        QStringLiteral("Warning: This computer program is protected by copyright law and international treaties. "
                       "Unauthorized reproduction or distribution of this program, or any portion of it, may result "
                       "in severe civil and criminal penalties, and will be prosecuted to the maximum extent "
                       "possible under the law."));
    warning->setObjectName(QStringLiteral("lblDisclaimer"));
    warning->setWordWrap(true);
    layout->addWidget(warning, 2, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* info = new QPushButton(QStringLiteral("&System Info..."));
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(info);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 2, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The callback is copied into the lambda, so it stays valid for as long as the connection
    // does.
    connect(info, &QPushButton::clicked, this, [showSystemInfo] { showSystemInfo(); });
    // The picture keeps its own width; the texts take the rest, and the box
    // widens rather than cut the heading.
    layout->setColumnStretch(1, 1);
    // The size hint is read only after every widget is in place, so this must stay last. The width
    // is fixed at 520 or the hint, whichever is larger.
    setFixedWidth(std::max(520, sizeHint().width()));
}

QString AboutBox::versionLine()
{
    // Parts missing from the version string come out as 0. For example, "16.6" gives "Version
    // 16.6.0" and an empty string gives "Version 0.0.0".
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}
