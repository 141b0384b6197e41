#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The welcome window shown while the program loads: a title line, two
// message lines and a progress bar over the splash picture.
class SplashScreen : public QWidget {
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    QString messageLine1() const;
    QString messageLine2() const;
    int progress() const;

    void setMessageLine1(const QString& text);
    void setMessageLine2(const QString& text);
    void setProgress(int value);

private:
    QLabel* m_title;
    QLabel* m_message1;
    QLabel* m_message2;
    QProgressBar* m_progress;
};
