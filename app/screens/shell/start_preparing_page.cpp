/*
 * Builds a centred column of the brand mark, a title, a note and a progress bar. After that only
 * the bar changes: it starts without a measure and shows steps once setProgress gets a total above
 * 0.
 */
#include "screens/shell/start_preparing_page.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "screens/shell/centred_page.h"
#include "theme/app_theme.h"
#include "theme/orvo_mark.h"

namespace {
constexpr int kColumnWidth = 360;
constexpr int kMarkSize = 64;
}  // namespace

StartPreparingPage::StartPreparingPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startPreparingPage"));
    auto* content = new QWidget;
    QVBoxLayout* column = centredColumn(content, 16);
    column->addWidget(new OrvoMark(kMarkSize, AppTheme::current().scheme.primary, content), 0,
                      Qt::AlignHCenter);
    QLabel* title = centredText(QStringLiteral("Veritabanı hazırlanıyor…"), content);
    title->setObjectName(QStringLiteral("preparingTitle"));
    title->setFont(AppTheme::current().titleMedium());
    column->addWidget(title);
    QLabel* note = centredText(
        QStringLiteral("Program yeni sürümüne göre verileri düzenliyor. Bu bir kez yapılır."),
        content);
    note->setObjectName(QStringLiteral("preparingNote"));
    column->addWidget(note);
    m_progress = new QProgressBar(content);
    m_progress->setObjectName(QStringLiteral("preparingProgress"));
    m_progress->setTextVisible(false);
    // Equal limits of 0 make Qt show a busy bar.
    m_progress->setRange(0, 0);
    column->addWidget(m_progress);
    column->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centredPage(content, kColumnWidth));
}

void StartPreparingPage::setProgress(int done, int total)
{
    // The range comes first, because QProgressBar ignores a value outside it: 3 of 8 would be lost
    // while the range was still 0 to 0. As this changes a widget, it must be called on the
    // window's thread.
    m_progress->setRange(0, total);
    m_progress->setValue(total > 0 ? done : 0);
}
