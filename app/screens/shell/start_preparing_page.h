#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// What the window shows while the database is made ready for this version of the program (an
// upgrade of its layout, new indexes on a big file): the brand, "Veritabanı hazırlanıyor…" and
// how far it has come. The work itself runs off the window's thread.
class StartPreparingPage : public QWidget {
    Q_OBJECT
public:
    explicit StartPreparingPage(QWidget* parent = nullptr);

    // `done` steps of `total`; a total of 0 shows a bar that only says work goes on.
    void setProgress(int done, int total);

private:
    QProgressBar* m_progress;
};
