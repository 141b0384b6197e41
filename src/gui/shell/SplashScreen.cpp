/*
 * Builds the loading window as a top-level dialog with only a title bar, stacking the enlarged
 * title, the optional picture, two message lines and a 0 to 100 progress bar in one column. The
 * getters read back what the labels and the bar hold, so callers can check the splash's state.
 * Only setting the first message line pumps pending events, so the window repaints while start-up
 * keeps the thread busy; a new second line or progress appears at the next pump.
 */
#include "gui/shell/SplashScreen.h"

#include "model/Edition.h"
#include "model/Paths.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_title(new QLabel(QStringLiteral("Welcome to VARNO - ") + Edition::programYearText(), this)),
      m_message1(new QLabel(this)), m_message2(new QLabel(this)), m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Welcome to the ") + Edition::programYearText() + QStringLiteral(" Varno Program"));

    auto* picture = new QLabel(this);
    picture->setAlignment(Qt::AlignCenter);
    // A missing or unreadable picture file leaves the picture label empty instead of failing.
    const QPixmap image(Paths::programFolder() + Edition::splashPictureName());
    if (!image.isNull())
        picture->setPixmap(image);

    QFont titleFont = m_title->font();
    // The title is drawn eight points larger than the label's default font.
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_message1->setAlignment(Qt::AlignCenter);
    m_message2->setAlignment(Qt::AlignCenter);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(m_title);
    // The stretch factor of 1 gives the picture all the spare height; the text lines keep their
    // natural size.
    layout->addWidget(picture, 1);
    layout->addWidget(m_message1);
    layout->addWidget(m_message2);
    layout->addWidget(m_progress);
}

QString SplashScreen::messageLine1() const
{
    return m_message1->text();
}
QString SplashScreen::messageLine2() const
{
    return m_message2->text();
}
int SplashScreen::progress() const
{
    return m_progress->value();
}

void SplashScreen::setMessageLine1(const QString& text)
{
    m_message1->setText(text);
    // Excluding user input keeps clicks and keys queued during loading, while paint and other
    // events are handled so the new text shows at once.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::setMessageLine2(const QString& text)
{
    m_message2->setText(text);
}

void SplashScreen::setProgress(int value)
{
    m_progress->setValue(value);
}
